// Data files that are damaged, odd or huge, opened through the real main window on
// 5 March 2024: each ends in the day's entry or in the message for a day without one, never in a
// crash or a hang.

#include "core/data/DataFile.h"
#include "support/Bytes.h"
#include "support/ProgramFolder.h"
#include "widgets/TextArea.h"
#include "widgets/TextLabel.h"
#include "window/Window1.h"

#include <QPlainTextEdit>
#include <QTest>

namespace {

const QByteArray heading = "Datum\tWochentag\tSonntag\tLosungsvers\tLosungstext\tLehrtextvers\t"
                           "Lehrtext\r";
const QByteArray today = "05.03.2024";
const QByteArray otherDay = "04.03.2024\tMontag\t\tPs 1,1\tText\tJoh 1,1\tLehre\r";

// What the window shows: the five display controls, joined by " | ".
QString shown(const Window1 &window)
{
    return QStringList({window.Datum()->text(), window.Losungsvers()->text(),
                        window.Losungstext()->toPlainText(), window.Lehrtextvers()->text(),
                        window.Lehrtext()->toPlainText()})
        .join(QStringLiteral(" | "));
}

const QString noEntry = QStringLiteral("05.03.2024 | Losung: ? | ??? | Lehrtext: ? | ???");

} // namespace

class TestBadData : public QObject {
    Q_OBJECT
private slots:
    void badFile_data();
    void badFile();
    void damagedTail_data();
    void damagedTail();
};

void TestBadData::badFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("expected"); // what the window shows, or noEntry

    QTest::newRow("empty file") << QByteArray() << noEntry;
    QTest::newRow("only a heading") << heading << noEntry;
    QTest::newRow("heading without line end") << heading.chopped(1) << noEntry;

    // 50 MB of other days before today's line: read through to the end.
    QByteArray large = heading + otherDay.repeated(50 * 1024 * 1024 / otherDay.size());
    large += today + "\tDienstag\t\tPs 2,2\tAm Ende\tJoh 2,2\tLehre";
    QTest::newRow("50 MB of text") << large
                                   << QStringLiteral("Dienstag, 05.03.2024\r | Losung: Ps 2,2 | "
                                                     "Am Ende | Lehrtext: Joh 2,2 | Lehre");
    // A line that starts like today's but has no tab is no record, however long it is.
    QTest::newRow("one line of 10 MB without a tab")
        << today + QByteArray(10 * 1024 * 1024, 'x') + "\r" + today +
               "\tDienstag\t\tPs 1,1\tDanach\tJoh 1,1\tLehre\r"
        << QStringLiteral(
               "Dienstag, 05.03.2024\r | Losung: Ps 1,1 | Danach | Lehrtext: Joh 1,1 | Lehre");
    QTest::newRow("only a line of 10 MB without a tab")
        << today + QByteArray(10 * 1024 * 1024, 'x') << noEntry;

    // A whole line is shown as it is read, control characters included.
    QTest::newRow("NUL bytes") << bytes("\0\0\t\0\r") + today +
                                      bytes("\tDi\0\t\tPs\0\t\0\tJoh\t\0Lehre\0")
                               << QStringLiteral("Di\0, 05.03.2024\r | Losung: Ps\0 | \0 | "
                                                 "Lehrtext: Joh | \0Lehre\0");
    QTest::newRow("NUL bytes in the date field") << bytes("05.03.2024\0\tA\t\t\t\t\tB") << noEntry;
    // Mac Roman gives every other byte a character: nothing is invalid.
    QTest::newRow("bytes that are no letters")
        << today + "\t\x01\x1b\t\t\x80\x8a\t\xa5\xdb\t\xf0\xff\t\xc9\x7f"
        << QStringLiteral("\x01\x1b, 05.03.2024\r | Losung: Ää | •€ | Lehrtext: \uf8ffˇ | …\x7f");
    QTest::newRow("matched record with fewer than six tabs")
        << today + "\tDienstag\tSonntag Okuli\r"
        << QStringLiteral("Dienstag, 05.03.2024\rSonntag Okuli | Losung:  |  | Lehrtext:  | ");
    QTest::newRow("matched record that is only the date and a tab")
        << today + "\t" << QStringLiteral(", 05.03.2024\r | Losung:  |  | Lehrtext:  | ");
    QTest::newRow("unclosed quote in the watchword text")
        << today + "\tDienstag\t\tPs 1,1\t\"offen\tJoh 1,1\tLehre\r"
        << QStringLiteral(
               "Dienstag, 05.03.2024\r | Losung: Ps 1,1 | offen\tJoh 1,1\tLehre | Lehrtext:  | ");
    QTest::newRow("quoted doctrinal text of one character")
        << today + "\tDienstag\t\tPs 1,1\tText\tJoh 1,1\t\""
        << QStringLiteral("Dienstag, 05.03.2024\r | Losung: Ps 1,1 | Text | Lehrtext: Joh 1,1 | ");
    const QByteArray doctrine3000 = QByteArray("Lehre ").repeated(500);
    QTest::newRow("doctrinal text of 3,000 characters")
        << otherDay + today + "\tDienstag\t\tPs 1,1\tText\tJoh 1,1\t\"" + doctrine3000 + "\"\r" +
               otherDay
        << QStringLiteral("Dienstag, 05.03.2024\r | Losung: Ps 1,1 | Text | Lehrtext: Joh 1,1 | ") +
               QString::fromLatin1(doctrine3000);
    // Decoded as Mac Roman all the same, with no guessing of the character set.
    QTest::newRow("UTF-8 file") << QStringLiteral("05.03.2024\tDienstag\t\tPs 1,1\tGrüße\t"
                                                  "Joh 1,1\t„Ökumene“\r")
                                       .toUtf8()
                                << QStringLiteral("Dienstag, 05.03.2024\r | Losung: Ps 1,1 | "
                                                  "Gr√º√üe | Lehrtext: Joh 1,1 | "
                                                  "‚Äû√ñkumene‚Äú");
}

void TestBadData::badFile()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, expected);

    ProgramFolder folder;
    folder.writeResource(ProgramFolder::file2024(), file);
    auto window = folder.open();

    QCOMPARE(shown(*window), expected);
    if (expected == noEntry) {
        QCOMPARE(
            folder.platform.log,
            QStringList({QStringLiteral("beep"),
                         QStringLiteral("message: Es gibt keine Losung für das heutige Datum.")}));
        QVERIFY(window->Blindfeld()->toPlainText().isEmpty());
    } else {
        QCOMPARE(folder.platform.log, QStringList());
        QVERIFY(window->Blindfeld()->toPlainText().endsWith(window->Lehrtext()->toPlainText()));
    }
    // The rest of the open sequence ran.
    QCOMPARE(window->t_datum, QStringLiteral("05.03.2024"));
    QCOMPARE(window->Text_Size, 12);
    QVERIFY(folder.platform.quits.isEmpty());
}

// What a crash, an interrupted copy or a runaway program leaves behind today's record. In a line
// longer than the read limit the window shows the record as it would without the NUL bytes, and
// every field cut after 2,048 characters; never more, whatever the file holds. A line just
// under the limit is a whole one, shown as it is.
void TestBadData::damagedTail_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<qint64>("size"); // the file is extended with zeros to this size, or 0
    QTest::addColumn<QString>("doctrinalText");

    const QByteArray record = heading + otherDay + today + "\tDienstag\t\tPs 2,2\tText\tJoh 2,2\t";
    const QByteArray line = today + "\tDienstag\t\tPs 2,2\tText\tJoh 2,2\t\"Lehre\"";
    const qsizetype nuls = lineLimit - 1 - line.size();
    QTest::newRow("NUL bytes up to just under the read limit")
        << record + "\"Lehre\"" + QByteArray(nuls, '\0') + "\r" + otherDay << qint64(0)
        << QStringLiteral("Lehre\"") + QString(nuls - 1, QChar());
    QTest::newRow("1 MB of NUL bytes after the record")
        << record + "\"Lehre\"" + QByteArray(1024 * 1024, '\0') << qint64(0)
        << QStringLiteral("Lehre");
    QTest::newRow("file extended to 1 GB with zeros")
        << record + "\"Lehre\"" << (qint64(1) << 30) << QStringLiteral("Lehre");
    const QByteArray words = " Mehr Text derselben Zeile.";
    const QByteArray text = "Lehre" + words.repeated(16 * 1024 * 1024 / words.size());
    // A line cut at the read limit shows at most 2,048 characters of a field.
    QTest::newRow("16 MB of text in the record's line")
        << record + "\"" + text + "\"\r" + otherDay << qint64(0)
        << QString::fromLatin1(text.left(2048));
}

void TestBadData::damagedTail()
{
    QFETCH(QByteArray, file);
    QFETCH(qint64, size);
    QFETCH(QString, doctrinalText);

    ProgramFolder folder;
    folder.writeResource(ProgramFolder::file2024(), file);
    if (size > 0) {
        folder.resizeResource(ProgramFolder::file2024(), size);
    }
    auto window = folder.open();

    QCOMPARE(shown(*window), QStringLiteral("Dienstag, 05.03.2024\r | Losung: Ps 2,2 | Text | "
                                            "Lehrtext: Joh 2,2 | ") +
                                 doctrinalText);
    QCOMPARE(window->Blindfeld()->toPlainText(),
             QStringLiteral("Losung und Lehrtext für Dienstag, 05.03.2024 \n\n\n"
                            "Losung: Ps 2,2\nText\n\nLehrtext: Joh 2,2\n") +
                 doctrinalText);
    QCOMPARE(folder.platform.log, QStringList());
}

QTEST_MAIN(TestBadData)
#include "tst_baddata.moc"
