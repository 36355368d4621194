// Mac Roman decoding, checked byte by byte against Python's mac_roman codec, which follows
// Apple's published table.

#include "core/data/MacRoman.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

// Checks fromMacRoman and macRomanChar against an outside reference. The first test runs python3
// to decode all 256 byte values and write them as UTF-16LE, so exactly 512 bytes must come back;
// it decodes the same 256 bytes with fromMacRoman and compares each character, naming the byte and
// both code points in hex on a mismatch. Without python3 on the PATH that test is skipped, not
// failed. The data-driven pair checks single bytes through macRomanChar.
class TestMacRoman : public QObject {
    Q_OBJECT
private slots:
    void allBytesMatchAnIndependentDecoder();
    void charactersThatOtherTablesGetWrong_data();
    void charactersThatOtherTablesGetWrong();
};

void TestMacRoman::allBytesMatchAnIndependentDecoder()
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty()) {
        QSKIP("python3 is needed as the independent decoder");
    }
    QProcess process;
    process.start(python,
                  {QStringLiteral("-c"),
                   QStringLiteral("import sys; sys.stdout.buffer.write("
                                  "bytes(range(256)).decode('mac_roman').encode('utf-16-le'))")});
    // Waits at most 30 seconds for the interpreter; a hang fails the test instead of stalling it.
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    const QByteArray utf16 = process.readAllStandardOutput();
    QCOMPARE(utf16.size(), 512);

    QByteArray all(256, Qt::Uninitialized);
    for (int byte = 0; byte < 256; ++byte) {
        all[byte] = char(byte);
    }
    const QString ours = fromMacRoman(all);
    for (int byte = 0; byte < 256; ++byte) {
        // UTF-16LE puts the low byte first, so code unit n is the byte at 2n plus the byte at 2n+1
        // shifted up by 8; indexing ours by byte requires every byte to decode to one code unit.
        const char16_t expected =
            char16_t(uchar(utf16[2 * byte]) | (uchar(utf16[2 * byte + 1]) << 8));
        QVERIFY2(ours[byte].unicode() == expected,
                 qPrintable(QStringLiteral("byte 0x%1: U+%2, expected U+%3")
                                .arg(byte, 2, 16, QLatin1Char('0'))
                                .arg(ours[byte].unicode(), 4, 16, QLatin1Char('0'))
                                .arg(expected, 4, 16, QLatin1Char('0'))));
    }
}

void TestMacRoman::charactersThatOtherTablesGetWrong_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("codePoint");
    QTest::newRow("euro") << 0xDB << 0x20AC;
    QTest::newRow("Omega is the Greek letter") << 0xBD << 0x03A9;
    QTest::newRow("increment, not Delta") << 0xC6 << 0x2206;
    QTest::newRow("Apple logo, private use") << 0xF0 << 0xF8FF;
    QTest::newRow("ä") << 0x8A << 0x00E4;
    QTest::newRow("ß") << 0xA7 << 0x00DF;
    QTest::newRow("en dash") << 0xD0 << 0x2013;
    QTest::newRow("tab stays") << 0x09 << 0x0009;
    QTest::newRow("NUL stays") << 0x00 << 0x0000;
}

void TestMacRoman::charactersThatOtherTablesGetWrong()
{
    QFETCH(int, byte);
    QFETCH(int, codePoint);
    QCOMPARE(int(macRomanChar(uchar(byte))), codePoint);
}

QTEST_APPLESS_MAIN(TestMacRoman)
#include "tst_macroman.moc"
