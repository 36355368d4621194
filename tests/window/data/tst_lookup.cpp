// A day looked up and shown in the main window: the matched record in its controls, the
// placeholders, a year no file serves, the missing-file path and a file replaced while the
// program runs.

#include "support/ProgramFolder.h"
#include "widgets/TextArea.h"
#include "widgets/TextLabel.h"
#include "window/Window1.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

class TestLookup : public QObject {
    Q_OBJECT
private slots:
    void showsMatchedRecord();
    void noRecordShowsPlaceholders();
    void yearNotServedChangesNothing();
    void previousYearNeedsOnlyItsFile();
    void missingFileShowsDialogAndQuits_data();
    void missingFileShowsDialogAndQuits();
    void replacedFileIsSeenAtNextLookup_data();
    void replacedFileIsSeenAtNextLookup();
};

void TestLookup::showsMatchedRecord()
{
    ProgramFolder folder(false);
    folder.writeResource(ProgramFolder::file2024(),
                         "Datum\tTag\tSonntag\tLV\tLT\tLTV\tLTT\r"
                         "03.03.2024\tSonntag\tOkuli\tPs 25,15\t\"Meine Augen\"\tLk 9,62\t"
                         "\"Wer die Hand \x8A\xA7\"\r");
    folder.platform.todayDate = QDate(2024, 3, 3);
    auto window = folder.open();

    QCOMPARE(window->Datum()->text(), QStringLiteral("Sonntag, 03.03.2024\rOkuli"));
    QCOMPARE(window->Losungsvers()->text(), QStringLiteral("Losung: Ps 25,15"));
    QCOMPARE(window->Losungstext()->toPlainText(), QStringLiteral("Meine Augen"));
    QCOMPARE(window->Lehrtextvers()->text(), QStringLiteral("Lehrtext: Lk 9,62"));
    QCOMPARE(window->Lehrtext()->toPlainText(), QStringLiteral("Wer die Hand äß"));
    QCOMPARE(window->Blindfeld()->toPlainText(),
             QStringLiteral("Losung und Lehrtext für Sonntag, 03.03.2024 \nOkuli\n\n"
                            "Losung: Ps 25,15\nMeine Augen\n\nLehrtext: Lk 9,62\nWer die Hand äß"));
    QVERIFY(folder.platform.log.isEmpty());

    // The same day twice gives the same window.
    QVERIFY(window->Losungsfile_einlesen(QStringLiteral("03.03.2024")));
    QCOMPARE(window->Lehrtext()->toPlainText(), QStringLiteral("Wer die Hand äß"));
}

void TestLookup::noRecordShowsPlaceholders()
{
    ProgramFolder folder(false);
    folder.writeResource(ProgramFolder::file2024(), ProgramFolder::record("05.03.2024") + "\r");
    folder.platform.todayDate = QDate(2024, 3, 5);
    auto window = folder.open();
    const QString copyText = window->Blindfeld()->toPlainText();
    QVERIFY(!copyText.isEmpty());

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

void TestLookup::yearNotServedChangesNothing()
{
    // Opened on a year no file serves: the controls keep what they were built with.
    {
        ProgramFolder folder;
        folder.platform.todayDate = QDate(2026, 12, 12);
        auto window = folder.open();

        QCOMPARE(folder.platform.log,
                 QStringList({QStringLiteral("beep"),
                              QStringLiteral("message: Es gibt keine Losung für das heutige "
                                             "Datum.")}));
        QCOMPARE(window->Datum()->text(), QStringLiteral("Datum und Sonntag"));
        QCOMPARE(window->Losungsvers()->text(), QStringLiteral("Losungsvers"));
        QCOMPARE(window->t_datum, QStringLiteral("12.12.2026"));
        QCOMPARE(window->t_tag + u'.' + window->t_monat + u'.' + window->t_jahr,
                 QStringLiteral("12.12.2026"));
        QCOMPARE(window->Text_Size, 12);
        QVERIFY(folder.platform.quits.isEmpty());
    }
    // Asked for such a year while a day is shown: the day stays.
    ProgramFolder folder;
    folder.platform.todayDate = QDate(2024, 3, 5);
    auto window = folder.open();
    const QString date = window->Datum()->text();
    QVERIFY(!window->Losungsfile_einlesen(QStringLiteral("01.01.2025")));
    QCOMPARE(window->Datum()->text(), date);
    QVERIFY(folder.platform.log.isEmpty());
}

void TestLookup::previousYearNeedsOnlyItsFile()
{
    ProgramFolder folder;
    folder.removeResource(ProgramFolder::file2024());
    folder.platform.todayDate = QDate(2023, 6, 1);
    auto window = folder.open();
    QCOMPARE(window->Datum()->text(), QStringLiteral("Donnerstag, 01.06.2023\r"));
    QVERIFY(folder.platform.log.isEmpty());
}

void TestLookup::missingFileShowsDialogAndQuits_data()
{
    QTest::addColumn<bool>("withoutResources");
    QTest::newRow("data file missing") << false;
    QTest::newRow(R"(no "Resources" folder)") << true;
}

// A data file or "Resources" folder that is simply missing is no read failure: the missing-data
// dialog, then the request to end, and the stored size is left as it is.
void TestLookup::missingFileShowsDialogAndQuits()
{
    QFETCH(bool, withoutResources);

    ProgramFolder folder;
    folder.writePrefs("Size=16\n");
    if (withoutResources) {
        QVERIFY(QDir(folder.resources()).removeRecursively());
    } else {
        folder.removeResource(ProgramFolder::file2024());
    }
    folder.platform.todayDate = QDate(2024, 3, 5);
    auto window = folder.open();

    QCOMPARE(folder.platform.log,
             QStringList({QStringLiteral("beep"), QStringLiteral("modal: Window2"),
                          QStringLiteral("quit: 0")}));
    QCOMPARE(window->Datum()->text(), QStringLiteral("Datum und Sonntag"));
    QCOMPARE(folder.readPrefs(), QByteArray("Size=16\n"));
}

void TestLookup::replacedFileIsSeenAtNextLookup_data()
{
    QTest::addColumn<QByteArray>("after");      // the data file once the window shows 05.03.2024
    QTest::addColumn<QString>("date");          // the date line after a press of "vor"
    QTest::addColumn<QString>("doctrinalText"); // what Lehrtext shows then
    QTest::addColumn<QString>("selected");      // a step that finds no entry stays where it was
    QTest::addColumn<QStringList>("log");

    QTest::newRow("replaced, with other line ends")
        << ProgramFolder::record("06.03.2024", "Neu\t\tPs 9,9\tNeu\tJoh 9,9\tNeue Lehre") + "\n"
        << QStringLiteral("Neu, 06.03.2024\r") << QStringLiteral("Neue Lehre")
        << QStringLiteral("06.03.2024") << QStringList();
    QTest::newRow("emptied")
        << QByteArray() << QStringLiteral("05.03.2024") << QStringLiteral("???")
        << QStringLiteral("05.03.2024")
        << QStringList({QStringLiteral("beep"),
                        QStringLiteral("message: Es gibt keine Losung für das gewählte Datum.")});
}

// The data file is read afresh at every lookup: a file that is replaced or emptied while the
// program runs is what the next lookup sees.
void TestLookup::replacedFileIsSeenAtNextLookup()
{
    QFETCH(QByteArray, after);
    QFETCH(QString, date);
    QFETCH(QString, doctrinalText);
    QFETCH(QString, selected);
    QFETCH(QStringList, log);

    ProgramFolder folder(false);
    folder.writeResource(
        ProgramFolder::file2024(),
        ProgramFolder::record("05.03.2024", "Alt\t\tPs 1,1\tAlt\tJoh 1,1\tAlte Lehre") + "\r" +
            ProgramFolder::record("06.03.2024", "Alt\t\t\t\t\t") + "\r");
    folder.platform.todayDate = QDate(2024, 3, 5);
    auto window = folder.open();
    QCOMPARE(window->Datum()->text(), QStringLiteral("Alt, 05.03.2024\r"));

    folder.writeResource(ProgramFolder::file2024(), after);
    QTest::mouseClick(window->go_forw(), Qt::LeftButton);

    QCOMPARE(window->Datum()->text(), date);
    QCOMPARE(window->Lehrtext()->toPlainText(), doctrinalText);
    QCOMPARE(window->t_datum, selected);
    QCOMPARE(folder.platform.log, log);
}

QTEST_MAIN(TestLookup)
#include "tst_lookup.moc"
