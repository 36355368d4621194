// The menu bar: its menus and items, which of them are enabled, and the three items the program
// handles.

#include "support/ProgramFolder.h"
#include "support/ShownWindow.h"
#include "widgets/MenuBar1.h"
#include "widgets/TextArea.h"
#include "widgets/Window2.h"
#include "window/Window1.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// "name | text | shortcut | role" per item, "name | -" for a separator.
QStringList describe(const QList<QAction *> &items)
{
    QStringList rows;
    for (const QAction *item : items) {
        if (item->isSeparator()) {
            rows << item->objectName() + QStringLiteral(" | -");
            continue;
        }
        // The role stays empty for NoRole; any role other than quit and about shows as "other", so
        // an unexpected role changes the row.
        QString role;
        if (item->menuRole() == QAction::QuitRole) {
            role = QStringLiteral("quit");
        } else if (item->menuRole() == QAction::AboutRole) {
            role = QStringLiteral("about");
        } else if (item->menuRole() != QAction::NoRole) {
            role = QStringLiteral("other");
        }
        // PortableText gives shortcuts such as "Ctrl+Q" regardless of platform and language; an
        // item without shortcut gives an empty field, hence the double space in rows like the one
        // for AblageUeber.
        rows << QStringList({item->objectName(), item->text(),
                             item->shortcut().toString(QKeySequence::PortableText), role})
                    .join(QStringLiteral(" | "));
    }
    return rows;
}

// Object names of the enabled, non-separator items of both menus, File first, each in menu order,
// so the whole enabled set is compared at once.
QStringList enabledItems(Window1 &window)
{
    QStringList names;
    for (QMenu *menu : {window.FileMenu(), window.EditMenu()}) {
        for (const QAction *item : menu->actions()) {
            if (!item->isSeparator() && item->isEnabled()) {
                names << item->objectName();
            }
        }
    }
    return names;
}

} // namespace

class TestMenuBar1 : public QObject {
    Q_OBJECT
private slots:
    void menusAndItemsInOrder();
    void selectAllDisabledAtEveryMenuUpdate();
    void ctrlASelectsNothing_data();
    void ctrlASelectsNothing();
    void itemsDoTheirWork_data();
    void itemsDoTheirWork();
};

void TestMenuBar1::menusAndItemsInOrder()
{
    ProgramFolder folder;
    auto window = folder.open();

    // The bar must be the program's own MenuBar1, not a plain QMenuBar.
    QVERIFY(qobject_cast<MenuBar1 *>(window->menuBar()));
    // Exactly two menus, File before Edit.
    QCOMPARE(window->menuBar()->actions(), QList<QAction *>({window->FileMenu()->menuAction(),
                                                             window->EditMenu()->menuAction()}));
    QCOMPARE(window->FileMenu()->title(), QStringLiteral("&Ablage"));
    QCOMPARE(window->EditMenu()->title(), QStringLiteral("&Bearbeiten"));

    // The accessors reach the items the menus hold, in the menus' order.
    QCOMPARE(window->FileMenu()->actions(),
             QList<QAction *>({window->FileQuit(), window->AblageUeber()}));
    QCOMPARE(window->EditMenu()->actions(),
             QList<QAction *>({window->EditUndo(), window->UntitledMenu1(), window->EditCut(),
                               window->EditCopy(), window->EditPaste(), window->EditClear(),
                               window->UntitledMenu0(), window->EditSelectAll()}));

    // Separators carry their own object names, UntitledMenu1 and UntitledMenu0, so their places
    // are checked too.
    QCOMPARE(describe(window->FileMenu()->actions()),
             QStringList({QStringLiteral("FileQuit | Beenden | Ctrl+Q | quit"),
                          QStringLiteral("AblageUeber | Über… |  | about")}));
    QCOMPARE(describe(window->EditMenu()->actions()),
             QStringList({QStringLiteral("EditUndo | &Rückgängig | Ctrl+Z | "),
                          QStringLiteral("UntitledMenu1 | -"),
                          QStringLiteral("EditCut | &Ausschneiden | Ctrl+X | "),
                          QStringLiteral("EditCopy | &Kopieren | Ctrl+C | "),
                          QStringLiteral("EditPaste | &Einfügen | Ctrl+V | "),
                          QStringLiteral("EditClear | &Löschen |  | "),
                          QStringLiteral("UntitledMenu0 | -"),
                          QStringLiteral("EditSelectAll | &Alles auswählen | Ctrl+A | ")}));
    // "Über…" ends in the one character U+2026, not three dots.
    QCOMPARE(window->AblageUeber()->text().size(), 5);
    QCOMPARE(window->AblageUeber()->text().back(), QChar(0x2026));

    // Every item stays visible, even a disabled one; which are enabled is checked in
    // selectAllDisabledAtEveryMenuUpdate.
    for (QMenu *menu : {window->FileMenu(), window->EditMenu()}) {
        for (const QAction *item : menu->actions()) {
            QVERIFY2(item->isVisible(), qPrintable(item->objectName()));
        }
    }
}

void TestMenuBar1::selectAllDisabledAtEveryMenuUpdate()
{
    ProgramFolder folder;
    auto window = folder.open();
    QVERIFY(showActive(*window));

    // Two rounds over both menus show the item is disabled again at each popup, not only at the
    // first.
    for (int round = 0; round < 2; ++round) {
        for (QMenu *menu : {window->FileMenu(), window->EditMenu()}) {
            // As if something had offered to select all.
            window->EditSelectAll()->setEnabled(true);
            // popup() emits aboutToShow before showing the menu, so the update checked on the next
            // line has run by then.
            menu->popup(window->mapToGlobal(QPoint(20, 20)));
            QVERIFY(!window->EditSelectAll()->isEnabled());
            // Only what the program handles is offered.
            QCOMPARE(enabledItems(*window),
                     QStringList({QStringLiteral("FileQuit"), QStringLiteral("AblageUeber"),
                                  QStringLiteral("EditCopy")}));
            // Closed before the next menu opens, so only one popup is up at a time.
            menu->close();
        }
    }
}

void TestMenuBar1::ctrlASelectsNothing_data()
{
    QTest::addColumn<QString>("focus");
    QTest::newRow("Losungstext") << QStringLiteral("Losungstext");
    QTest::newRow("Lehrtext") << QStringLiteral("Lehrtext");
    // The close button is found by its object name PushButton1.
    QTest::newRow("Schließen") << QStringLiteral("PushButton1");
}

void TestMenuBar1::ctrlASelectsNothing()
{
    QFETCH(QString, focus);
    ProgramFolder folder;
    auto window = folder.open();
    QVERIFY(showActive(*window));
    auto *target = window->findChild<QWidget *>(focus);
    QVERIFY(target);
    target->setFocus();
    // Counts triggered emissions of Select All while Ctrl+A is pressed.
    QSignalSpy triggered(window->EditSelectAll(), &QAction::triggered);

    // Sent to the focused target, as the user's key press would be.
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);

    QCOMPARE(triggered.count(), 0);
    QVERIFY(!window->Losungstext()->textCursor().hasSelection());
    QVERIFY(!window->Lehrtext()->textCursor().hasSelection());
    QCOMPARE(folder.platform.log, QStringList());
}

void TestMenuBar1::itemsDoTheirWork_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<bool>("copied");

    // This folder has no local page written, so the expected entry is the homepage address.
    QTest::newRow("Über…") << QStringLiteral("AblageUeber")
                           << QStringList({QStringLiteral("open: ") + Window2::homepage() +
                                           QStringLiteral("/infos2024.html")})
                           << false;
    // Kopieren logs nothing; its work shows only on the clipboard.
    QTest::newRow("Kopieren") << QStringLiteral("EditCopy") << QStringList() << true;
    QTest::newRow("Beenden") << QStringLiteral("FileQuit")
                             << QStringList({QStringLiteral("quit: 0")}) << false;
}

// Each item the program handles, chosen as the user chooses it: what the user is shown, and what
// the clipboard holds then.
void TestMenuBar1::itemsDoTheirWork()
{
    QFETCH(QString, item);
    QFETCH(QStringList, log);
    QFETCH(bool, copied);
    ProgramFolder folder;
    auto window = folder.open();
    // A known text first: "vorher" does not start with the day's heading, so copied is false
    // unless the item replaced it.
    QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));

    auto *action = window->findChild<QAction *>(item);
    QVERIFY(action);
    // trigger() runs the item directly, without opening its menu.
    action->trigger();

    QCOMPARE(folder.platform.log, log);
    QCOMPARE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("Losung und Lehrtext")),
             copied);
}

QTEST_MAIN(TestMenuBar1)
#include "tst_menubar.moc"
