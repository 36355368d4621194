// "In die Zwischenablage", "Kopieren" and Ctrl+C: what lands on the clipboard.

#include "support/ProgramFolder.h"
#include "support/ShownWindow.h"
#include "widgets/TextArea.h"
#include "window/Window1.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// One Sunday in Mac Roman, with a non-breaking space (0xCA) and a "ü" (0x9F); 04.03 is missing.
const QByteArray sundayName = ProgramFolder::record(
    "03.03.2024", "Sonntag\tOkuli\tPs 25,15\tMeine Augen sehen\xCA"
                  "stets auf den HERRN.\tLk 9,62\tWer die Hand an den Pflug legt und sieht zur\x9F"
                  "ck");

// The text every copy path should leave: the composed Sunday with line feeds, where the Mac Roman
// bytes 0xCA and 0x9F arrive as U+00A0 and "ü".
const QString copied =
    QStringLiteral("Losung und Lehrtext für Sonntag, 03.03.2024 \nOkuli\n\n"
                   "Losung: Ps 25,15\nMeine Augen sehen\u00A0stets auf den HERRN.\n\n"
                   "Lehrtext: Lk 9,62\nWer die Hand an den Pflug legt und sieht zurück");

// init puts this on the clipboard before each test, so a copy that does nothing leaves exactly
// this text behind.
const QString before = QStringLiteral("was der Benutzer vorher kopiert hat");

QString clipboard()
{
    return QGuiApplication::clipboard()->text();
}

// "button" clicks PushButton2 and "menu" triggers the EditCopy action. Any other value sends
// Ctrl+C to the focused widget, or to the window when nothing has focus, so the key event always
// has a receiver.
void copyBy(Window1 &window, const QString &way)
{
    if (way == QLatin1String("button")) {
        QTest::mouseClick(window.PushButton2(), Qt::LeftButton);
    } else if (way == QLatin1String("menu")) {
        window.EditCopy()->trigger();
    } else {
        QWidget *focused = window.focusWidget();
        QTest::keyClick(focused != nullptr ? focused : &window, Qt::Key_C, Qt::ControlModifier);
    }
}

// Adds the one "way" column, with a row for each copy path; each row name is the way string
// itself.
void addWays()
{
    QTest::addColumn<QString>("way");
    for (const char *way : {"button", "menu", "Ctrl+C"}) {
        QTest::newRow(way) << QString::fromLatin1(way);
    }
}

// The program folder with only that Sunday in its 2024 file, opened on `today`.
struct Program {
    explicit Program(QDate today)
    {
        folder.writeResource(ProgramFolder::file2024(), sundayName);
        folder.platform.todayDate = today;
        // The program ends before it starts again.
        window.reset();
        window = folder.open();
    }
    // Declared before the window, so the window is destroyed first and never outlives the folder
    // it was opened on.
    ProgramFolder folder;
    std::unique_ptr<Window1> window;
};

} // namespace

class TestClipboard : public QObject {
    Q_OBJECT
private slots:
    void init();
    void copiesTheShownDay_data();
    void copiesTheShownDay();
    void dayWithoutEntryCopiesLastDayFound();
    void nothingFoundYetLeavesClipboardAlone_data();
    void nothingFoundYetLeavesClipboardAlone();
    void selectedWordsInFocusedText_data();
    void selectedWordsInFocusedText();
};

void TestClipboard::init()
{
    QGuiApplication::clipboard()->setText(before);
}

void TestClipboard::copiesTheShownDay_data()
{
    addWays();
}

void TestClipboard::copiesTheShownDay()
{
    QFETCH(QString, way);
    // Opened on 03.03.2024, the only day in the file, so the window shows that Sunday.
    Program program(QDate(2024, 3, 3));
    auto &window = program.window;
    QVERIFY(showActive(*window));

    // Line feeds, not the carriage returns the text was composed with; nothing added at the
    // end; the non-breaking space kept.
    copyBy(*window, way);
    QCOMPARE(clipboard(), copied);
    // A second copy must give the same text: nothing is appended to what the first copy left.
    copyBy(*window, way);
    QCOMPARE(clipboard(), copied);
    QCOMPARE(program.folder.platform.log, QStringList());
}

void TestClipboard::dayWithoutEntryCopiesLastDayFound()
{
    Program program(QDate(2024, 3, 3));
    auto &window = program.window;
    QVERIFY(showActive(*window));

    // Steps to 04.03.2024, which the file lacks, so the placeholders show; the button still copies
    // 03.03.2024, the last day found.
    QTest::mouseClick(window->go_forw(), Qt::LeftButton);
    QCOMPARE(window->Losungstext()->toPlainText(), QStringLiteral("???"));
    QTest::mouseClick(window->PushButton2(), Qt::LeftButton);
    QCOMPARE(clipboard(), copied);
}

void TestClipboard::nothingFoundYetLeavesClipboardAlone_data()
{
    addWays();
}

void TestClipboard::nothingFoundYetLeavesClipboardAlone()
{
    QFETCH(QString, way);
    // Opened on the missing day, so no entry has been found yet. The log is cleared so that only
    // what the copy itself does is compared.
    Program program(QDate(2024, 3, 4));
    auto &window = program.window;
    QVERIFY(showActive(*window));
    program.folder.platform.log.clear();

    copyBy(*window, way);
    QCOMPARE(clipboard(), before);
    QCOMPARE(program.folder.platform.log, QStringList());
}

void TestClipboard::selectedWordsInFocusedText_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Ctrl+C") << QStringLiteral("Ctrl+C") << QStringLiteral("Meine Augen");
    QTest::newRow("menu") << QStringLiteral("menu") << QStringLiteral("Meine Augen");
    // Clicking the button takes the focus: it copies the day.
    QTest::newRow("button") << QStringLiteral("button") << copied;
}

void TestClipboard::selectedWordsInFocusedText()
{
    QFETCH(QString, way);
    QFETCH(QString, expected);
    Program program(QDate(2024, 3, 3));
    auto &window = program.window;
    QVERIFY(showActive(*window));

    TextArea *area = window->Losungstext();
    area->setFocus();
    QTextCursor cursor = area->textCursor();
    cursor.setPosition(0);
    // Positions 0 to 11 select "Meine Augen", exactly 11 characters, which Ctrl+C and the menu
    // copy while this area keeps the focus.
    cursor.setPosition(11, QTextCursor::KeepAnchor);
    area->setTextCursor(cursor);

    copyBy(*window, way);
    QCOMPARE(clipboard(), expected);
}

QTEST_MAIN(TestClipboard)
#include "tst_clipboard.moc"
