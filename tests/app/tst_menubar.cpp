// The menu bar: its menus and items, which of them are enabled, and the three menu handlers.

#include "app/MenuBar1.h"
#include "app/Window1.h"
#include "support/ProgramFolder.h"
#include "support/ShownWindow.h"
#include "ui/TextArea.h"
#include "ui/Window2.h"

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
    // Builds one row per action. The menu role becomes "quit", "about", "other" for any remaining
    // role except NoRole, and empty for NoRole. The shortcut is written as PortableText, so Ctrl+Q
    // reads the same on every platform. An action without a shortcut gives an empty field, as in
    // "AblageUeber | Über… |  | about".
    QStringList rows;
    for (const QAction *item : items) {
        if (item->isSeparator()) {
            rows << item->objectName() + QStringLiteral(" | -");
            continue;
        }
        QString role;
        if (item->menuRole() == QAction::QuitRole) {
            role = QStringLiteral("quit");
        } else if (item->menuRole() == QAction::AboutRole) {
            role = QStringLiteral("about");
        } else if (item->menuRole() != QAction::NoRole) {
            role = QStringLiteral("other");
        }
        rows << QStringList({item->objectName(), item->text(),
                             item->shortcut().toString(QKeySequence::PortableText), role})
                    .join(QStringLiteral(" | "));
    }
    return rows;
}

// Walks the File menu and then the Edit menu in their order, skipping separators, so the names
// come out in menu order.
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
    void handlersAnswer_data();
    void handlersAnswer();
};

void TestMenuBar1::menusAndItemsInOrder()
{
    ProgramFolder folder;
    auto window = folder.open();

    // The window's menu bar must be a MenuBar1, not a plain QMenuBar.
    QVERIFY(qobject_cast<MenuBar1 *>(window->menuBar()));
    // Exactly two top-level menus, File first, then Edit.
    QCOMPARE(window->menuBar()->actions(), QList<QAction *>({window->FileMenu()->menuAction(),
                                                             window->EditMenu()->menuAction()}));
    QCOMPARE(window->FileMenu()->title(), QStringLiteral("&Ablage"));
    QCOMPARE(window->EditMenu()->title(), QStringLiteral("&Bearbeiten"));

    // The accessors reach the items the menus hold, in the menus' order.
    QCOMPARE(window->FileMenu()->actions(),
             QList<QAction *>({window->FileQuit(), window->AblageUeber()}));
    // Separators count as actions too, so UntitledMenu1 and UntitledMenu0 appear at their places
    // in the list.
    QCOMPARE(window->EditMenu()->actions(),
             QList<QAction *>({window->EditUndo(), window->UntitledMenu1(), window->EditCut(),
                               window->EditCopy(), window->EditPaste(), window->EditClear(),
                               window->UntitledMenu0(), window->EditSelectAll()}));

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
    // "Über…" counts U, b, e, r plus one ellipsis character, which gives 5; written with three
    // dots it would be 7.
    QCOMPARE(window->AblageUeber()->text().back(), QChar(0x2026));

    // QVERIFY2 names the object of any hidden item in the failure message.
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

    // Two rounds show that the disabling happens at each opening, not only the first.
    for (int round = 0; round < 2; ++round) {
        for (QMenu *menu : {window->FileMenu(), window->EditMenu()}) {
            // As if something had offered to select all.
            window->EditSelectAll()->setEnabled(true);
            // popup emits aboutToShow before the menu appears, which runs Event_EnableMenuItems.
            menu->popup(window->mapToGlobal(QPoint(20, 20)));
            QVERIFY(!window->EditSelectAll()->isEnabled());
            // Only what the program handles is offered.
            QCOMPARE(enabledItems(*window),
                     QStringList({QStringLiteral("FileQuit"), QStringLiteral("AblageUeber"),
                                  QStringLiteral("EditCopy")}));
            menu->close();
        }
    }
}

void TestMenuBar1::ctrlASelectsNothing_data()
{
    QTest::addColumn<QString>("focus");
    QTest::newRow("Losungstext") << QStringLiteral("Losungstext");
    QTest::newRow("Lehrtext") << QStringLiteral("Lehrtext");
    // The row is named after the button's label, but its object name is PushButton1.
    QTest::newRow("Schließen") << QStringLiteral("PushButton1");
}

void TestMenuBar1::ctrlASelectsNothing()
{
    QFETCH(QString, focus);
    ProgramFolder folder;
    auto window = folder.open();
    QVERIFY(showActive(*window));
    // findChild looks the widget up by object name; if none matches it returns null, and the
    // QVERIFY stops the row.
    auto *target = window->findChild<QWidget *>(focus);
    QVERIFY(target);
    target->setFocus();
    QSignalSpy triggered(window->EditSelectAll(), &QAction::triggered);

    // The shortcut goes to whichever widget holds focus; the action must not fire, and neither
    // text area may end up with a selection.
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);

    QCOMPARE(triggered.count(), 0);
    QVERIFY(!window->Losungstext()->textCursor().hasSelection());
    QVERIFY(!window->Lehrtext()->textCursor().hasSelection());
    // An empty log means there was no beep, no message and no quit.
    QCOMPARE(folder.platform.log, QStringList());
}

void TestMenuBar1::handlersAnswer_data()
{
    QTest::addColumn<QString>("handler");
    QTest::addColumn<bool>("handled");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<bool>("copied");

    // About returns false and only logs the opening of an info page under Window2::homepage().
    // Copy returns true, logs nothing and fills the clipboard. Quit returns true and logs "quit:
    // 0".
    QTest::newRow("_AblageUeber_Action")
        << QStringLiteral("AblageUeber") << false
        << QStringList(
               {QStringLiteral("open: ") + Window2::homepage() + QStringLiteral("/infos2024.html")})
        << false;
    QTest::newRow("_EditCopy_Action")
        << QStringLiteral("EditCopy") << true << QStringList() << true;
    QTest::newRow("_FileQuit_Action")
        << QStringLiteral("FileQuit") << true << QStringList({QStringLiteral("quit: 0")}) << false;
}

void TestMenuBar1::handlersAnswer()
{
    QFETCH(QString, handler);
    QFETCH(bool, handled);
    QFETCH(QStringList, log);
    QFETCH(bool, copied);
    ProgramFolder folder;
    auto window = folder.open();
    // With "vorher" preset, the rows expecting no copy show that the clipboard was left untouched.
    QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));

    // Starting from the opposite of the expected answer makes the comparison fail if no branch
    // assigns it.
    bool answer = !handled;
    if (handler == QLatin1String("AblageUeber")) {
        answer = window->_AblageUeber_Action();
    } else if (handler == QLatin1String("EditCopy")) {
        answer = window->_EditCopy_Action();
    } else {
        // Any other handler name lands here; the data rows only use FileQuit.
        answer = window->_FileQuit_Action();
    }

    QCOMPARE(answer, handled);
    QCOMPARE(folder.platform.log, log);
    // Checks only the start of the copied text, "Losung und Lehrtext"; the rest is not compared.
    QCOMPARE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("Losung und Lehrtext")),
             copied);
}

QTEST_MAIN(TestMenuBar1)
#include "tst_menubar.moc"
