// Finding a day in a data file and showing it: the scan over line ends, the limit on a matched
// line, the choice of file by year, the placeholders and the missing-file path.

#include "app/Window1.h"
#include "data/DataFile.h"
#include "data/FileError.h"
#include "support/ProgramFolder.h"
#include "ui/TextArea.h"
#include "ui/TextLabel.h"

#include <QBuffer>
#include <QPlainTextEdit>
#include <QTest>
#include <limits>

class TestLookup : public QObject {
    Q_OBJECT
private slots:
    void scan_data();
    void scan();
    void cutLine_data();
    void cutLine();
    void readsNoFurtherThanTheLimit();
    void fileByYear_data();
    void fileByYear();
    void resourcesFolder();
    void showsMatchedRecord();
    void noRecordShowsPlaceholders();
    void yearNotServedChangesNothing();
    void previousYearNeedsOnlyItsFile();
    void missingFileShowsDialogAndQuits();
    void replacedFileIsSeenAtNextLookup();
};

void TestLookup::scan_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("datum");
    QTest::addColumn<QByteArray>("expected"); // the matched line, or "-" for none

    const QByteArray a = "01.01.2024\tA\t\t\t\t\tx";
    const QByteArray b = "02.01.2024\tB\t\t\t\t\ty";
    QTest::newRow("CR") << a + "\r" + b + "\r" << QByteArray("02.01.2024") << b;
    QTest::newRow("LF") << a + "\n" + b + "\n" << QByteArray("02.01.2024") << b;
    QTest::newRow("CR LF") << a + "\r\n" + b + "\r\n" << QByteArray("02.01.2024") << b;
    QTest::newRow("mixed") << a + "\r\n" + "\n" + b + "\r" << QByteArray("02.01.2024") << b;
    QTest::newRow("last line without terminator") << a + "\r" + b << QByteArray("02.01.2024") << b;
    QTest::newRow("first line") << a + "\r" + b << QByteArray("01.01.2024") << a;
    QTest::newRow("heading line is skipped")
        << "Datum\tWochentag\tSonntag\tLosungsvers\tLosungstext\tLehrtextvers\tLehrtext\r" + a
        << QByteArray("01.01.2024") << a;
    QTest::newRow("only a heading")
        << QByteArray("Datum\tWochentag\r") << QByteArray("01.01.2024") << QByteArray("-");
    QTest::newRow("empty file") << QByteArray() << QByteArray("01.01.2024") << QByteArray("-");
    QTest::newRow("duplicates: the earlier one wins")
        << a + "\r" + "01.01.2024\tZweiter\t\t\t\t\tz\r" << QByteArray("01.01.2024") << a;
    QTest::newRow("not in date order") << b + "\r" + a + "\r" << QByteArray("01.01.2024") << a;
    QTest::newRow("date without leading zero never matches")
        << QByteArray("1.1.2024\tA\t\t\t\t\tx\r") << QByteArray("01.01.2024") << QByteArray("-");
    QTest::newRow("date followed by a blank never matches")
        << QByteArray("01.01.2024 \tA\t\t\t\t\tx\r") << QByteArray("01.01.2024") << QByteArray("-");
    QTest::newRow("date text longer than the key never matches")
        << QByteArray("01.01.20245\tA\r") << QByteArray("01.01.2024") << QByteArray("-");
    QTest::newRow("line without a tab never matches")
        << QByteArray("01.01.2024\r01.01.2024") << QByteArray("01.01.2024") << QByteArray("-");
    QTest::newRow("record that is only the date and a tab")
        << QByteArray("01.01.2024\t") << QByteArray("01.01.2024") << QByteArray("01.01.2024\t");
    // A line longer than the read buffer, before and as the match.
    const QByteArray longText(200 * 1024, 'x');
    QTest::newRow("long line before the match")
        << "31.12.2024\t" + longText + "\r" + a << QByteArray("01.01.2024") << a;
    QTest::newRow("long matched line") << b + "\r" + "01.01.2024\t" + longText + "\r" + b
                                       << QByteArray("01.01.2024") << "01.01.2024\t" + longText;
}

void TestLookup::scan()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, datum);
    QFETCH(QByteArray, expected);

    QBuffer buffer(&file);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    const std::optional<Zeile> line = findeZeile(buffer, datum, QStringLiteral("test"));
    QCOMPARE(line ? line->bytes : QByteArray("-"), expected);
    QVERIFY(!line || !line->abgeschnitten);
}

void TestLookup::cutLine_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<qsizetype>("grenze");
    QTest::addColumn<QByteArray>("expected"); // the bytes kept of the matched line
    QTest::addColumn<bool>("abgeschnitten");

    const QByteArray line = "01.01.2024\tLehre"; // 16 bytes
    const QByteArray next = "\r02.01.2024\tB";
    QTest::newRow("longer than the limit")
        << line + "!" + next << qsizetype(15) << line.chopped(1) << true;
    QTest::newRow("as long as the limit, then a line end")
        << line + next << qsizetype(16) << line << false;
    QTest::newRow("as long as the limit at the end of the file")
        << line << qsizetype(16) << line << false;
    QTest::newRow("one byte longer, at the end of the file")
        << line + "!" << qsizetype(16) << line << true;
    QTest::newRow("limit inside the date field") << line << qsizetype(4) << line.left(4) << true;
    QTest::newRow("no limit") << line + next << std::numeric_limits<qsizetype>::max() << line
                              << false;
}

void TestLookup::cutLine()
{
    QFETCH(QByteArray, file);
    QFETCH(qsizetype, grenze);
    QFETCH(QByteArray, expected);
    QFETCH(bool, abgeschnitten);

    QBuffer buffer(&file);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    const std::optional<Zeile> line =
        findeZeile(buffer, "01.01.2024", QStringLiteral("test"), grenze);
    QVERIFY(line);
    QCOMPARE(line->bytes, expected);
    QCOMPARE(line->abgeschnitten, abgeschnitten);
}

// Zeros behind the record, over many reads, cost what the limit allows, not what the file holds:
// reading ends one byte past the limit.
void TestLookup::readsNoFurtherThanTheLimit()
{
    QByteArray file = "01.01.2024\t\"Lehre\"" + QByteArray(16 * 1024 * 1024, '\0');
    QBuffer buffer(&file);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    const std::optional<Zeile> line = findeZeile(buffer, "01.01.2024", QStringLiteral("test"));
    QVERIFY(line && line->abgeschnitten);
    QCOMPARE(line->bytes, file.left(zeilenGrenze));
    QCOMPARE(buffer.pos(), zeilenGrenze + 1);
}

void TestLookup::fileByYear_data()
{
    QTest::addColumn<QString>("datum");
    QTest::addColumn<QString>("file");
    QTest::newRow("data year") << QStringLiteral("05.03.2024")
                               << QStringLiteral("Rurozedi Free 2024 TAB MAC.csv");
    QTest::newRow("year before") << QStringLiteral("31.12.2023")
                                 << QStringLiteral("Rurozedi Free 2023 TAB MAC.csv");
    QTest::newRow("year after") << QStringLiteral("01.01.2025") << QString();
    QTest::newRow("two years before") << QStringLiteral("31.12.2022") << QString();
    // Only the last four characters choose the file; such a day then matches no record.
    QTest::newRow("five-digit year ending in 2024")
        << QStringLiteral("01.01.12024") << QStringLiteral("Rurozedi Free 2024 TAB MAC.csv");
}

void TestLookup::fileByYear()
{
    QFETCH(QString, datum);
    QFETCH(QString, file);
    QCOMPARE(datenDateiName(datum, 2024), file);
}

void TestLookup::resourcesFolder()
{
    QCOMPARE(resourcesOrdner(QStringLiteral("/opt/rurozedi/bin/rurozedi")),
             QStringLiteral("/opt/rurozedi/Resources"));
    QVERIFY_THROWS_EXCEPTION(FileError, resourcesOrdner(QStringLiteral("/rurozedi")));
}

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
    ProgramFolder folder;
    folder.platform.todayDate = QDate(2024, 3, 5);
    auto window = folder.open();
    const QString datum = window->Datum()->text();
    QVERIFY(!window->Losungsfile_einlesen(QStringLiteral("01.01.2025")));
    QCOMPARE(window->Datum()->text(), datum);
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

void TestLookup::missingFileShowsDialogAndQuits()
{
    ProgramFolder folder;
    folder.removeResource(ProgramFolder::file2024());
    folder.platform.todayDate = QDate(2024, 3, 5);
    auto window = folder.open();

    QCOMPARE(folder.platform.log,
             QStringList({QStringLiteral("beep"), QStringLiteral("modal: Window2"),
                          QStringLiteral("quit: 0")}));
    QCOMPARE(window->Datum()->text(), QStringLiteral("Datum und Sonntag"));
}

void TestLookup::replacedFileIsSeenAtNextLookup()
{
    ProgramFolder folder(false);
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
