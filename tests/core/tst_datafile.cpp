// Finding a day's line in a data file: the scan over line ends, the limit on a matched line, a
// file that fails to read, the choice of file by year and the folder the files lie in.

#include "core/data/DataFile.h"
#include "core/files/FileError.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <limits>

namespace {

// A device that gives `bytes` and then fails, as a disk does that fails while a file is read.
class FailingDevice : public QIODevice {
public:
    explicit FailingDevice(const QByteArray &bytes) : m_bytes(bytes) {}

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (m_given >= m_bytes.size()) {
            return -1;
        }
        const qint64 size = std::min(maxSize, qint64(m_bytes.size() - m_given));
        std::copy_n(m_bytes.constData() + m_given, size, data);
        m_given += size;
        return size;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_given = 0;
};

// The message of the FileError that `read` throws; empty when it throws none.
template <typename Read> QString failure(Read read)
{
    try {
        read();
    } catch (const FileError &error) {
        return error.message();
    }
    return {};
}

} // namespace

class TestDataFile : public QObject {
    Q_OBJECT
private slots:
    void scan_data();
    void scan();
    void cutLine_data();
    void cutLine();
    void readsNoFurtherThanTheLimit();
    void fileByYear_data();
    void fileByYear();
    void resourcesFolderBesideTheProgram();
    void unreadableFile_data();
    void unreadableFile();
    void goneBeforeItIsOpened();
};

void TestDataFile::scan_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("date");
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
    // A line longer than the read buffer before the match, and a matched line of 3,000
    // characters that begins in one read and ends in the next.
    const QByteArray longText(200 * 1024, 'x');
    QTest::newRow("long line before the match")
        << "31.12.2024\t" + longText + "\r" + a << QByteArray("01.01.2024") << a;
    const QByteArray doctrine = "01.01.2024\t" + QByteArray(3000, 'y');
    QTest::newRow("long matched line across two reads")
        << "31.12.2024\t" + QByteArray(64 * 1024 - 1000, 'x') + "\r" + doctrine + "\r" + b
        << QByteArray("01.01.2024") << doctrine;
}

void TestDataFile::scan()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, date);
    QFETCH(QByteArray, expected);

    QBuffer buffer(&file);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    const std::optional<Line> line = findLine(buffer, date, QStringLiteral("test"));
    QCOMPARE(line ? line->bytes : QByteArray("-"), expected);
    QVERIFY(!line || !line->truncated);
}

void TestDataFile::cutLine_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<qsizetype>("limit");
    QTest::addColumn<QByteArray>("expected"); // the bytes kept of the matched line
    QTest::addColumn<bool>("truncated");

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

void TestDataFile::cutLine()
{
    QFETCH(QByteArray, file);
    QFETCH(qsizetype, limit);
    QFETCH(QByteArray, expected);
    QFETCH(bool, truncated);

    QBuffer buffer(&file);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    const std::optional<Line> line = findLine(buffer, "01.01.2024", QStringLiteral("test"), limit);
    QVERIFY(line);
    QCOMPARE(line->bytes, expected);
    QCOMPARE(line->truncated, truncated);
}

// Zeros behind the record cost what the limit allows, not what the file holds: with the
// program's limit reading ends with the read that found the record; with a limit beyond that
// read, over many reads, one byte past the limit.
void TestDataFile::readsNoFurtherThanTheLimit()
{
    QByteArray file = "01.01.2024\t\"Lehre\"" + QByteArray(16 * 1024 * 1024, '\0');
    for (const qsizetype limit : {lineLimit, qsizetype(1024 * 1024)}) {
        QBuffer buffer(&file);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        const std::optional<Line> line =
            findLine(buffer, "01.01.2024", QStringLiteral("test"), limit);
        QVERIFY(line && line->truncated);
        QCOMPARE(line->bytes, file.left(limit));
        if (limit < 64 * 1024) {
            // The first read, 64 KiB and the length of the date field.
            QCOMPARE(buffer.pos(), 64 * 1024 + 11);
        } else {
            QCOMPARE(buffer.pos(), limit + 1);
        }
    }
}

void TestDataFile::fileByYear_data()
{
    QTest::addColumn<QString>("date");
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

void TestDataFile::fileByYear()
{
    QFETCH(QString, date);
    QFETCH(QString, file);
    QCOMPARE(dataFileName(date, 2024), file);
}

void TestDataFile::resourcesFolderBesideTheProgram()
{
    QCOMPARE(resourcesFolder(QStringLiteral("/opt/rurozedi/bin/rurozedi")),
             QStringLiteral("/opt/rurozedi/Resources"));
    QVERIFY_THROWS_EXCEPTION(FileError, resourcesFolder(QStringLiteral("/rurozedi")));
}

void TestDataFile::unreadableFile_data()
{
    QTest::addColumn<QByteArray>("before"); // what is read before the disk fails
    QTest::newRow("at the first read") << QByteArray();
    QTest::newRow("after other days") << QByteArray("04.03.2024\tA\t\t\t\t\tx\r");
    QTest::newRow("inside the matched line") << QByteArray("05.03.2024\tDienstag");
}

void TestDataFile::unreadableFile()
{
    QFETCH(QByteArray, before);
    FailingDevice device(before);
    QVERIFY(device.open(QIODevice::ReadOnly));
    QCOMPARE(failure([&] { findLine(device, "05.03.2024", QStringLiteral("/daten/2024.csv")); }),
             QStringLiteral("Die Datei „/daten/2024.csv“ lässt sich nicht lesen: Lesefehler."));
}

// The file was there when the window looked, and is gone when it opens it.
void TestDataFile::goneBeforeItIsOpened()
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("2024.csv")));
    QVERIFY(!file.open(QIODevice::ReadOnly));
    QCOMPARE(failure([&] { throwUnreadable(file, QStringLiteral("/daten/2024.csv")); }),
             QStringLiteral("Die Datei „/daten/2024.csv“ lässt sich nicht lesen: sie ist nicht "
                            "mehr vorhanden."));
}

QTEST_GUILESS_MAIN(TestDataFile)
#include "tst_datafile.moc"
