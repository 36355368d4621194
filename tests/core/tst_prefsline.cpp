// The preferences line: the lenient number after "Size=" and the key that makes a line ours.

#include "core/prefs/PrefsLine.h"
#include "support/SizeLimits.h"

#include <QTest>

// Checks the one-line preferences entry. leadingNumber reads a number from the start of a byte
// text: leading blanks, a sign, a fraction and an exponent are accepted, the value is cut toward
// zero and held to the range from bottom to top, and anything unreadable is 0. sizeFromLine
// accepts only lines starting with "Size=" and maps 0 to standardTextSize; lineFor writes a size
// back, which must read back unchanged, and sizeNeedsSaving decides whether the current size is
// written.
class TestPrefsLine : public QObject {
    Q_OBJECT
private slots:
    void numberAtTheStart_data();
    void numberAtTheStart();
    void sizeFromFirstLine_data();
    void sizeFromFirstLine();
    void lineForSize();
    void sizeToSave_data();
    void sizeToSave();
};

void TestPrefsLine::numberAtTheStart_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<qint64>("expected");

    const auto row = [](const char *name, const QByteArray &text, qint64 expected) {
        QTest::newRow(name) << text << expected;
    };
    row("digits", "16", 16);
    row("leading zeros", "007", 7);
    row("fraction cut", "16.9", 16);
    row("negative fraction cut toward zero", "-3.5", -3);
    row("negative", "-2", -2);
    row("plus sign", "+16", 16);
    row("leading blanks", "  16", 16);
    row("leading tab", "\t16", 16);
    row("trailing blank", "16 ", 16);
    // Reading ends at the first character that cannot continue the number, so only the first 1
    // counts.
    row("stops at a blank", "1 6", 1);
    row("stops at letters", "16abc", 16);
    row("stops at a comma", "1,5", 1);
    row("second point ends it", "1.5.3", 1);
    row("point without fraction", "5.", 5);
    row("fraction only", ".5", 0);
    row("negative fraction only", "-.5", 0);
    row("stops at CR", "16\r", 16);
    row("stops at LF", "16\n", 16);
    row("stops at CR LF", "16\r\n20", 16);
    // No number at all.
    row("empty", "", 0);
    row("letters", "abc", 0);
    row("zero", "0", 0);
    row("lone point", ".", 0);
    row("lone minus", "-", 0);
    row("lone plus", "+", 0);
    // A blank between the sign and the digits ends the number before any digit, which gives 0.
    row("blank after sign", "- 5", 0);
    row("two signs", "+-5", 0);
    // The ends of the 64-bit range.
    row("largest", "9223372036854775807", top);
    row("one above largest", "9223372036854775808", top);
    row("smallest", "-9223372036854775808", bottom);
    row("one below smallest", "-9223372036854775809", bottom);
    row("just inside, exact", "9223372036854775806", top - 1);
    row("30 digits", "123456789012345678901234567890", top);
    row("30 negative digits", "-123456789012345678901234567890", bottom);
    row("30 digits with fraction", "123456789012345678901234567890.5", top);
    row("30 leading zeros", "00000000000000000000000000000016", 16);
    // Exponents.
    row("exponent", "1e3", 1000);
    row("capital exponent", "1E3", 1000);
    row("exponent with plus", "1e+2", 100);
    row("fraction with exponent", "1.5e1", 15);
    row("negative with exponent", "-1.5e1", -15);
    row("fraction only with exponent", ".5e1", 5);
    // 5e-1 is 0.5, which is cut toward zero to 0.
    row("negative exponent cuts to zero", "5e-1", 0);
    // An e with no digits after it is not part of the number, so the value read so far, 1, stands.
    row("exponent without digits is not one", "1e", 1);
    row("exponent sign without digits", "1e+", 1);
    row("1e18 exact", "1e18", 1'000'000'000'000'000'000);
    row("1e400", "1e400", top);
    row("-1e400", "-1e400", bottom);
    row("1e-400", "1e-400", 0);
    row("zero with huge exponent", "0e400", 0);
    // Zero stays zero however large the exponent, even one far beyond the range.
    row("zero fraction with huge exponent", "0.000e999999999999999999999", 0);
    row("exponent of 20 digits", "1e99999999999999999999", top);
    // 9.3e18 lies above top, which is about 9.22e18, so it is held to top.
    row("just above the range with exponent", "9.3e18", top);
    row("just below the range with exponent", "-9.3e18", bottom);
    row("leading zeros do not count with exponent", "00000000000000000000000001e3", 1000);
    // 0.0001 times 10^4 is exactly 1, so no cutting happens.
    row("small fraction raised", "0.0001e4", 1);
    // The 30 digits times 10^-25 give 12345.678…, cut toward zero to 12345.
    row("30 digits lowered", "123456789012345678901234567890e-25", 12345);
}

void TestPrefsLine::numberAtTheStart()
{
    QFETCH(QByteArray, text);
    QFETCH(qint64, expected);
    QCOMPARE(leadingNumber(text), expected);
}

void TestPrefsLine::sizeFromFirstLine_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("ours"); // begins with "Size=" in any letter case
    QTest::addColumn<qint64>("size");

    const auto row = [](const char *name, const QByteArray &line, bool ours, qint64 size) {
        QTest::newRow(name) << line << ours << size;
    };
    row("standard", "Size=16", true, 16);
    row("capitals", "SIZE=16", true, 16);
    row("small letters", "size=16", true, 16);
    row("mixed case", "sIzE=16", true, 16);
    // Only a 0 is replaced by the standard size; negative sizes are returned as read.
    row("negative", "Size=-1", true, -1);
    row("fraction", "Size=16.9", true, 16);
    row("negative fraction", "Size=-3.5", true, -3);
    row("blank after key", "Size= 16", true, 16);
    row("1e400", "Size=1e400", true, top);
    row("-1e400", "Size=-1e400", true, bottom);
    row("largest", "Size=9223372036854775807", true, top);
    row("one above largest", "Size=9223372036854775808", true, top);
    // 0 and no number stand for the standard size.
    row("nothing after key", "Size=", true, standardTextSize);
    row("letters", "Size=abc", true, standardTextSize);
    row("zero", "Size=0", true, standardTextSize);
    row("negative fraction only", "Size=-.5", true, standardTextSize);
    row("fraction only", "Size=.5", true, standardTextSize);
    // Lines that need repair.
    row("empty", "", false, 0);
    row("short", "Siz", false, 0);
    row("key without =", "Size", false, 0);
    // The key must start the line, although leadingNumber skips blanks before the number.
    row("blank before key", " Size=16", false, 0);
    row("other key", "Other=16", false, 0);
    row("colon", "Size:16", false, 0);
    row("blank in key", "Size =16", false, 0);
}

void TestPrefsLine::sizeFromFirstLine()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, ours);
    QFETCH(qint64, size);

    const std::optional<qint64> result = sizeFromLine(line);
    QCOMPARE(result.has_value(), ours);
    if (ours) {
        QCOMPARE(*result, size);
    }
}

void TestPrefsLine::lineForSize()
{
    QCOMPARE(lineFor(12), QByteArray("Size=12"));
    QCOMPARE(lineFor(-3), QByteArray("Size=-3"));
    QCOMPARE(lineFor(0), QByteArray("Size=0"));
    // bottom is written with all its digits.
    QCOMPARE(lineFor(bottom), QByteArray("Size=-9223372036854775808"));
    // What is written reads back as the same size.
    for (const qint64 size : {top, bottom, qint64(-1), qint64(1)}) {
        QCOMPARE(sizeFromLine(lineFor(size)), std::optional<qint64>(size));
    }
}

void TestPrefsLine::sizeToSave_data()
{
    QTest::addColumn<qint64>("size");   // what the user has now
    QTest::addColumn<qint64>("stored"); // what the file was read or last saved with
    QTest::addColumn<bool>("save");

    const auto row = [](const char *name, qint64 size, qint64 stored, bool save) {
        QTest::newRow(name) << size << stored << save;
    };
    row("unchanged", 12, 12, false);
    row("larger", 13, 12, true);
    row("back to the standard size", 12, 20, true);
    row("below zero", -1, 12, true);
    // Equal sizes need no save, even at the top of the range.
    row("at the top", top, top, false);
    row("below the top", top - 1, top, true);
    row("at the bottom", bottom, 12, true);
    // "Size=0" would read back as the standard size, not as 0.
    row("zero", 0, 12, false);
    row("zero after another size", 0, 15, false);
}

void TestPrefsLine::sizeToSave()
{
    QFETCH(qint64, size);
    QFETCH(qint64, stored);
    QFETCH(bool, save);
    QCOMPARE(sizeNeedsSaving(size, stored), save);
}

QTEST_APPLESS_MAIN(TestPrefsLine)
#include "tst_prefsline.moc"
