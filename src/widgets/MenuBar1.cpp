/*
 * Builds the menu bar in the constructor, "&Ablage" before "&Bearbeiten"; addItem makes each item
 * an action owned by its menu, carrying its name as object name and an optional shortcut. Quit and
 * About are then given the roles the platform keeps for them.
 */
#include "widgets/MenuBar1.h"

#include <QAction>
#include <QMenu>

MenuBar1::MenuBar1(QWidget *parent) : QMenuBar(parent)
{
    setObjectName(QStringLiteral("MenuBar1"));
    Untitled0();
    Untitled1();
}

QAction *MenuBar1::addItem(QMenu *menu, const char *name, const QString &text,
                           const QKeySequence &shortcut)
{
    auto *item = new QAction(text, menu);
    item->setObjectName(QString::fromLatin1(name));
    item->setShortcut(shortcut);
    // Otherwise Qt guesses a role from the item's text and may move the item into the macOS
    // application menu; the role is set again only for FileQuit and AblageUeber.
    item->setMenuRole(QAction::NoRole);
    menu->addAction(item);
    return item;
}

void MenuBar1::Untitled0()
{
    FileMenu = addMenu(QStringLiteral("&Ablage"));
    FileMenu->setObjectName(QStringLiteral("FileMenu"));
    FileQuit = addItem(FileMenu, "FileQuit", QStringLiteral("Beenden"),
                       QKeySequence(Qt::CTRL | Qt::Key_Q));
    FileQuit->setMenuRole(QAction::QuitRole);
    AblageUeber = addItem(FileMenu, "AblageUeber", QStringLiteral("Über…"));
    AblageUeber->setMenuRole(QAction::AboutRole);
}

void MenuBar1::Untitled1()
{
    EditMenu = addMenu(QStringLiteral("&Bearbeiten"));
    EditMenu->setObjectName(QStringLiteral("EditMenu"));
    EditUndo = addItem(EditMenu, "EditUndo", QStringLiteral("&Rückgängig"),
                       QKeySequence(Qt::CTRL | Qt::Key_Z));
    // The separators are kept as named actions too, one between Undo and the clipboard items and
    // one before Select All.
    UntitledMenu1 = EditMenu->addSeparator();
    UntitledMenu1->setObjectName(QStringLiteral("UntitledMenu1"));
    EditCut = addItem(EditMenu, "EditCut", QStringLiteral("&Ausschneiden"),
                      QKeySequence(Qt::CTRL | Qt::Key_X));
    EditCopy = addItem(EditMenu, "EditCopy", QStringLiteral("&Kopieren"),
                       QKeySequence(Qt::CTRL | Qt::Key_C));
    EditPaste = addItem(EditMenu, "EditPaste", QStringLiteral("&Einfügen"),
                        QKeySequence(Qt::CTRL | Qt::Key_V));
    EditClear = addItem(EditMenu, "EditClear", QStringLiteral("&Löschen"));
    UntitledMenu0 = EditMenu->addSeparator();
    UntitledMenu0->setObjectName(QStringLiteral("UntitledMenu0"));
    EditSelectAll = addItem(EditMenu, "EditSelectAll", QStringLiteral("&Alles auswählen"),
                            QKeySequence(Qt::CTRL | Qt::Key_A));

    // The texts are read-only: nothing can be undone, cut, pasted or deleted.
    for (QAction *item : {EditUndo, EditCut, EditPaste, EditClear}) {
        // Copy and Select All stay enabled; the shortcuts of the disabled items trigger nothing.
        item->setEnabled(false);
    }
}
