/*
 * Exposes the items of the window's menu bar through accessors and connects three of them, About,
 * Copy and Quit, to handlers. Each onX slot calls a matching _X_Action method and ignores the bool
 * that method returns. Both menus re-run Event_EnableMenuItems just before they open, so the
 * enabled state is re-applied every time. Copy first looks for selected text in a text area of
 * this window before falling back to Kopieren.
 */
#include "system/Platform.h"
#include "widgets/MenuBar1.h"
#include "window/Window1.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTextEdit>

QMenu *Window1::EditMenu() const
{
    return m_menuBar->EditMenu;
}
QAction *Window1::EditSelectAll() const
{
    return m_menuBar->EditSelectAll;
}
QAction *Window1::UntitledMenu0() const
{
    return m_menuBar->UntitledMenu0;
}
QAction *Window1::EditClear() const
{
    return m_menuBar->EditClear;
}
QAction *Window1::EditPaste() const
{
    return m_menuBar->EditPaste;
}
QAction *Window1::EditCopy() const
{
    return m_menuBar->EditCopy;
}
QAction *Window1::EditCut() const
{
    return m_menuBar->EditCut;
}
QAction *Window1::UntitledMenu1() const
{
    return m_menuBar->UntitledMenu1;
}
QAction *Window1::EditUndo() const
{
    return m_menuBar->EditUndo;
}
QMenu *Window1::FileMenu() const
{
    return m_menuBar->FileMenu;
}
QAction *Window1::AblageUeber() const
{
    return m_menuBar->AblageUeber;
}
QAction *Window1::FileQuit() const
{
    return m_menuBar->FileQuit;
}

void Window1::AddMenuHandlers()
{
    connectGuarded(AblageUeber(), &QAction::triggered, &Window1::onAblageUeber);
    connectGuarded(EditCopy(), &QAction::triggered, &Window1::onEditCopy);
    connectGuarded(FileQuit(), &QAction::triggered, &Window1::onFileQuit);

    // The items are brought up to date before a menu opens; "Alles auswählen" is never
    // available in this window, so it stays disabled for its shortcut as well.
    for (QMenu *menu : {FileMenu(), EditMenu()}) {
        connect(menu, &QMenu::aboutToShow, this, &Window1::Event_EnableMenuItems);
    }
    // aboutToShow fires only when a menu is opened, so this first call sets the state for a
    // shortcut pressed before any menu has been shown.
    Event_EnableMenuItems();
}

void Window1::Event_EnableMenuItems()
{
    EditSelectAll()->setEnabled(false);
}

void Window1::onAblageUeber()
{
    _AblageUeber_Action();
}

void Window1::onEditCopy()
{
    // Words the user selected in a text area are what "Kopieren" copies then.
    auto *area = qobject_cast<QTextEdit *>(QApplication::focusWidget());
    // focusWidget may be null, or not a QTextEdit (the cast then yields null), or belong to
    // another window; in each of these cases, and when nothing is selected, the copy falls through
    // to Kopieren.
    if (area != nullptr && area->window() == this && area->textCursor().hasSelection()) {
        area->copy();
        return;
    }
    _EditCopy_Action();
}

void Window1::onFileQuit()
{
    _FileQuit_Action();
}

bool Window1::_AblageUeber_Action()
{
    Infos();
    // Unlike the Copy and Quit actions, this one returns false; the onAblageUeber slot discards
    // the value either way.
    return false;
}

bool Window1::_EditCopy_Action()
{
    Kopieren();
    return true;
}

bool Window1::_FileQuit_Action()
{
    endBy(Ending::Way::Quit);
    return true;
}
