// A day looked up and shown in the main window: the matched record in its controls, the
// placeholders, a year no file serves and the missing-file path.

#include "app/Window1.h"
#include "support/ProgramFolder.h"
#include "ui/TextArea.h"
#include "ui/TextLabel.h"

#include <QPlainTextEdit>
#include <QTest>

// Each slot builds its own ProgramFolder and sets the platform's date before folder.open(), then
// reads the window's controls and the platform log. An empty log means the run logged no beep, no
// dialog and no quit.
class TestLookup : public QObject {
    Q_OBJECT
private slots:
    void showsMatchedRecord();
    void noRecordShowsPlaceholders();
    void yearNotServedChangesNothing();
    void previousYearNeedsOnlyItsFile();
    void missingFileShowsDialogAndQuits();
    void replacedFileIsSeenAtNextLookup();
};

// The 2024 file holds a header line and one record, each ended by a carriage return. Only the
// record's date matches, so the header line must not disturb the lookup. The quoted watchword and
// doctrinal text reach their controls without their quotes.
void TestLookup::showsMatchedRecord()
{
    ProgramFolder folder(false);
    folder.writeResource(ProgramFolder::file2024(),
                         "Datum\tTag\tSonntag\tLV\tLT\tLTV\tLTT\r"
                         "03.03.2024\tSonntag\tOkuli\tPs 25,15\t\"Meine Augen\"\tLk 9,62\t"
                         "\"Wer die Hand \x8A\xA7\"\r");
    // The date is set before open() so that the window's first lookup, made while it opens, lands
    // on the record written above.
    folder.platform.todayDate = QDate(2024, 3, 3);
    auto window = folder.open();

    // The date line is built from the weekday, a comma, the date, a carriage return and then the
    // Sunday name.
    QCOMPARE(window->Datum()->text(), QStringLiteral("Sonntag, 03.03.2024\rOkuli"));
    QCOMPARE(window->Losungsvers()->text(), QStringLiteral("Losung: Ps 25,15"));
    QCOMPARE(window->Losungstext()->toPlainText(), QStringLiteral("Meine Augen"));
    QCOMPARE(window->Lehrtextvers()->text(), QStringLiteral("Lehrtext: Lk 9,62"));
    QCOMPARE(window->Lehrtext()->toPlainText(), QStringLiteral("Wer die Hand äß"));
    // Blindfeld holds the same lines as the copy text built in tst_record. Read back from the text
    // area, those lines are separated by "\n" where the composed text uses "\r".
    QCOMPARE(window->Blindfeld()->toPlainText(),
             QStringLiteral("Losung und Lehrtext für Sonntag, 03.03.2024 \nOkuli\n\n"
                            "Losung: Ps 25,15\nMeine Augen\n\nLehrtext: Lk 9,62\nWer die Hand äß"));
    // An empty log shows that the start found its file and raised no dialog.
    QVERIFY(folder.platform.log.isEmpty());

    // The same day twice gives the same window.
    QVERIFY(window->Losungsfile_einlesen(QStringLiteral("03.03.2024")));
    // A second lookup of the same day returns true and leaves the doctrinal text unchanged.
    QCOMPARE(window->Lehrtext()->toPlainText(), QStringLiteral("Wer die Hand äß"));
}

// A lookup that finds no line for the asked day returns false and puts placeholders in the four
// verse and text controls. The date line and the copy field keep what the start showed.
void TestLookup::noRecordShowsPlaceholders()
{
    ProgramFolder folder(false);
    // The second tests's single record ends with "\r", like the lines in showsMatchedRecord.
    folder.writeResource(ProgramFolder::file2024(), ProgramFolder::record("05.03.2024") + "\r");
    folder.platform.todayDate = QDate(2024, 3, 5);
    auto window = folder.open();
    // The copy text is captured after the start. The final compare then proves that the failed
    // lookup left the copy field as it was.
    const QString copyText = window->Blindfeld()->toPlainText();
    QVERIFY(!copyText.isEmpty());

    // 06.03.2024 lies in the year the file serves but has no line in it, so the lookup returns
    // false.
    QVERIFY(!window->Losungsfile_einlesen(QStringLiteral("06.03.2024")));
    // The date line shows today, not the day asked for.
    QCOMPARE(window->Datum()->text(), QStringLiteral("05.03.2024"));
    QCOMPARE(window->Losungsvers()->text(), QStringLiteral("Losung: ?"));
    QCOMPARE(window->Losungstext()->toPlainText(), QStringLiteral("???"));
    QCOMPARE(window->Lehrtextvers()->text(), QStringLiteral("Lehrtext: ?"));
    QCOMPARE(window->Lehrtext()->toPlainText(), QStringLiteral("???"));
    QCOMPARE(window->Blindfeld()->toPlainText(), copyText);
    QVERIFY(folder.platform.log.isEmpty());
}

// A year with no file is refused quietly once the window is open. Compare this with
// missingFileShowsDialogAndQuits, where a missing file for today's year beeps and quits.
void TestLookup::yearNotServedChangesNothing()
{
    ProgramFolder folder;
    folder.platform.todayDate = QDate(2024, 3, 5);
    auto window = folder.open();
    const QString datum = window->Datum()->text();
    // 2025 is after the year of today's date. Nothing is logged, and the date line keeps its
    // earlier text.
    QVERIFY(!window->Losungsfile_einlesen(QStringLiteral("01.01.2025")));
    QCOMPARE(window->Datum()->text(), datum);
    QVERIFY(folder.platform.log.isEmpty());
}

// When today falls in 2023, only the 2023 file is read, so removing the 2024 file raises no
// dialog. The trailing carriage return in the expected date line stands for the empty Sunday name.
void TestLookup::previousYearNeedsOnlyItsFile()
{
    ProgramFolder folder;
    folder.removeResource(ProgramFolder::file2024());
    folder.platform.todayDate = QDate(2023, 6, 1);
    auto window = folder.open();
    QCOMPARE(window->Datum()->text(), QStringLiteral("Donnerstag, 01.06.2023\r"));
    QVERIFY(folder.platform.log.isEmpty());
}

// When the file for today's year is missing, the start logs a beep, shows Window2 modally and
// requests a quit with code 0, in exactly that order.
void TestLookup::missingFileShowsDialogAndQuits()
{
    ProgramFolder folder;
    folder.removeResource(ProgramFolder::file2024());
    folder.platform.todayDate = QDate(2024, 3, 5);
    auto window = folder.open();

    QCOMPARE(folder.platform.log,
             QStringList({QStringLiteral("beep"), QStringLiteral("modal: Window2"),
                          QStringLiteral("quit: 0")}));
    // The date line holds this fixed text rather than a day, because no record was found.
    QCOMPARE(window->Datum()->text(), QStringLiteral("Datum und Sonntag"));
}

// The file is read again at each lookup, so rewriting it between two lookups of the same day shows
// the new weekday. The rewritten line ends in "\n" instead of "\r", and it is still matched.
void TestLookup::replacedFileIsSeenAtNextLookup()
{
    ProgramFolder folder(false);
    // The second argument fills the fields after the date with the weekday "Alt" and five empty
    // fields. This gives "Alt, 05.03.2024" followed by the carriage return before the empty Sunday
    // name.
    folder.writeResource(ProgramFolder::file2024(),
                         ProgramFolder::record("05.03.2024", "Alt\t\t\t\t\t") + "\r");
    folder.platform.todayDate = QDate(2024, 3, 5);
    auto window = folder.open();
    QCOMPARE(window->Datum()->text(), QStringLiteral("Alt, 05.03.2024\r"));

    folder.writeResource(ProgramFolder::file2024(),
                         ProgramFolder::record("05.03.2024", "Neu\t\t\t\t\t") + "\n");
    QVERIFY(window->Losungsfile_einlesen(QStringLiteral("05.03.2024")));
    QCOMPARE(window->Datum()->text(), QStringLiteral("Neu, 05.03.2024\r"));
}

QTEST_MAIN(TestLookup)
#include "tst_lookup.moc"
