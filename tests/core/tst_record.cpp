// Taking a data file's line apart, what the window shows of a whole line and of one cut at the
// read limit, and the texts composed from it.

#include "core/data/MacRoman.h"
#include "core/data/Record.h"
#include "support/Bytes.h"

#include <QFile>
#include <QTest>

namespace {

// Checks the two ways a data line becomes a Record: parseRecord takes a decoded QString, and
// shownRecord takes the raw Mac Roman bytes and whether the line was cut at the read limit.
// fieldsOf lists the seven fields in file order so results compare as one QStringList. For whole
// lines shownRecord must equal parseRecord, also on every sample file line, while cut lines lose
// control characters, keep a quoted text open to the last byte and hold each field to 2,048
// characters. Other tests check the date, reference and copy texts.
QStringList fieldsOf(const Record &r)
{
    return {r.date,          r.dayName,
            r.sundayName,    r.watchwordReference,
            r.watchwordText, r.doctrinalReference,
            r.doctrinalText};
}

} // namespace

class TestRecord : public QObject {
    Q_OBJECT
private slots:
    void fields_data();
    void fields();
    void shownRecord_data();
    void shownRecord();
    void sampleRecordsAreShownAsParsed();
    void composedTexts();
    void emptySundayLeavesEmptyLine();
};

void TestRecord::fields_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("expected"); // the seven fields

    const auto row = [](const char *name, const QString &line, const QStringList &fields) {
        QTest::newRow(name) << line << fields;
    };
    // Lines and fields go through fromUtf8 so that non-ASCII characters survive.
    const auto L = [](const char *s) { return QString::fromUtf8(s); };

    row("plain", L("05.03.2024\tDienstag\t\tPs 1,2\tText\tJoh 3,4\tLehre"),
        {L("05.03.2024"), L("Dienstag"), L(""), L("Ps 1,2"), L("Text"), L("Joh 3,4"), L("Lehre")});
    row("sunday name", L("03.03.2024\tSonntag\tOkuli\tA\tB\tC\tD"),
        {L("03.03.2024"), L("Sonntag"), L("Okuli"), L("A"), L("B"), L("C"), L("D")});
    row("quoted watchword", L("d\tw\ts\tv\t\"Er sprach\"\tv2\tl"),
        {L("d"), L("w"), L("s"), L("v"), L("Er sprach"), L("v2"), L("l")});
    row("quoted watchword holds a tab", L("d\tw\ts\tv\t\"a\tb\"\tv2\tl"),
        {L("d"), L("w"), L("s"), L("v"), L("a\tb"), L("v2"), L("l")});
    // After a closing quote the rest of the watchword field up to the next tab is dropped.
    row("text after the closing quote is skipped", L("d\tw\ts\tv\t\"a\" xyz\tv2\tl"),
        {L("d"), L("w"), L("s"), L("v"), L("a"), L("v2"), L("l")});
    // The first quote after the opening one closes the text, so "a" stands and the rest is
    // dropped.
    row("doubled quote is no escape", L("d\tw\ts\tv\t\"a\"\"b\"\tv2\tl"),
        {L("d"), L("w"), L("s"), L("v"), L("a"), L("v2"), L("l")});
    // Quotes count only when the watchword field starts with one.
    row("unquoted watchword keeps later quotes", L("d\tw\ts\tv\ta \"b\" c\tv2\tl"),
        {L("d"), L("w"), L("s"), L("v"), L("a \"b\" c"), L("v2"), L("l")});
    row("quoted doctrinal text", L("d\tw\ts\tv\tt\tv2\t\"Lehre\""),
        {L("d"), L("w"), L("s"), L("v"), L("t"), L("v2"), L("Lehre")});
    // A quoted doctrinal text drops its opening quote and its last character, so "\"Lehre!" gives
    // "Lehre".
    row("quoted doctrinal text loses its last character whatever it is",
        L("d\tw\ts\tv\tt\tv2\t\"Lehre!"),
        {L("d"), L("w"), L("s"), L("v"), L("t"), L("v2"), L("Lehre")});
    // The doctrinal text is the rest of the line after the sixth tab, so its tabs and inner quotes
    // stay.
    row("doctrinal text keeps tabs and quotes", L("d\tw\ts\tv\tt\tv2\tEr \"sagt\"\tja"),
        {L("d"), L("w"), L("s"), L("v"), L("t"), L("v2"), L("Er \"sagt\"\tja")});
    // Only the watchword and doctrinal fields treat a leading quote specially; the other fields
    // split at every tab.
    row("quotes in the other fields are ordinary", L("\"d\tw\"\t\"s\tv\tt\tv2\tl"),
        {L("\"d"), L("w\""), L("\"s"), L("v"), L("t"), L("v2"), L("l")});
    row("nothing is trimmed", L(" d \t w \t\t v \t t \t v2 \t l "),
        {L(" d "), L(" w "), L(""), L(" v "), L(" t "), L(" v2 "), L(" l ")});
    row("empty references", L("d\tw\t\t\tt\t\tl"),
        {L("d"), L("w"), L(""), L(""), L("t"), L(""), L("l")});
    // Malformed records: what is missing stays empty, nothing outside the line is read.
    row("fewer than six tabs", L("d\tw\ts"), {L("d"), L("w"), L("s"), L(""), L(""), L(""), L("")});
    row("no tab at all", L("only text"),
        {L("only text"), L(""), L(""), L(""), L(""), L(""), L("")});
    row("empty line", L(""), {L(""), L(""), L(""), L(""), L(""), L(""), L("")});
    // An unclosed quote takes the rest of the line, tabs included, and leaves the later fields
    // empty.
    row("unclosed quote in watchword", L("d\tw\ts\tv\t\"open\tv2\tl"),
        {L("d"), L("w"), L("s"), L("v"), L("open\tv2\tl"), L(""), L("")});
    row("watchword is a lone quote at the end", L("d\tw\ts\tv\t\""),
        {L("d"), L("w"), L("s"), L("v"), L(""), L(""), L("")});
    row("quoted doctrinal text of one character", L("d\tw\ts\tv\tt\tv2\t\""),
        {L("d"), L("w"), L("s"), L("v"), L("t"), L("v2"), L("")});
    row("line ends right after the sixth tab", L("d\tw\ts\tv\tt\tv2\t"),
        {L("d"), L("w"), L("s"), L("v"), L("t"), L("v2"), L("")});
}

void TestRecord::fields()
{
    QFETCH(QString, line);
    QFETCH(QStringList, expected);
    QCOMPARE(fieldsOf(parseRecord(line)), expected);
    // None of these lines is cut or holds a control character: the window shows them alike.
    QCOMPARE(fieldsOf(::shownRecord(line.toLatin1(), false)), expected);
}

void TestRecord::shownRecord_data()
{
    QTest::addColumn<QByteArray>("line"); // the bytes of the file, Mac Roman
    QTest::addColumn<bool>("truncated");
    QTest::addColumn<QStringList>("expected"); // the seven fields

    const auto row = [](const char *name, const QByteArray &line, bool cut,
                        const QStringList &fields) {
        QTest::newRow(name) << line << cut << fields;
    };
    const auto L = [](const char *s) { return QString::fromUtf8(s); };
    const QByteArray nul(1000, '\0');
    const QStringList doctrine = {L("d"), L("w"), L("s"), L("v"), L("t"), L("v2"), L("Lehre")};

    // A whole line is shown exactly as it is read, whatever it holds.
    row("escape code inside a text", "d\tw\ts\tv\tEr \x1b[1msprach\tv2\tl", false,
        {L("d"), L("w"), L("s"), L("v"), L("Er \x1b[1msprach"), L("v2"), L("l")});
    // The last character dropped from a quoted doctrinal text is here the SUB, so the closing
    // quote stays.
    row("SUB after the closing quote of the doctrinal text", "d\tw\ts\tv\tt\tv2\t\"Lehre\"\x1a",
        false, {L("d"), L("w"), L("s"), L("v"), L("t"), L("v2"), L("Lehre\"")});
    row("SUB after the closing quote of the watchword text", "d\tw\ts\tv\t\"Text\"\x1a\tv2\tl",
        false, {L("d"), L("w"), L("s"), L("v"), L("Text"), L("v2"), L("l")});
    // With three NUL bytes the third is dropped as the last character, leaving the closing quote
    // and two NULs.
    row("NUL bytes in a whole line are text", "d\tw\ts\tv\tt\tv2\t\"Lehre\"" + nul.left(3), false,
        {L("d"), L("w"), L("s"), L("v"), L("t"), L("v2"), L("Lehre\"") + QString(2, QChar())});
    const QByteArray long3000(3000, '\x9f'); // ü
    row("a doctrinal text of 3,000 characters", "d\tw\ts\tv\tt\tv2\t\"" + long3000 + "\"", false,
        {L("d"), L("w"), L("s"), L("v"), L("t"), L("v2"), QString(3000, u'ü')});
    row("a watchword text of 3,000 characters", "d\tw\ts\tv\t" + long3000 + "\tv2\tl", false,
        {L("d"), L("w"), L("s"), L("v"), QString(3000, u'ü'), L("v2"), L("l")});

    // Of a line cut at the read limit, what a crash or an interrupted copy leaves is left out:
    // the closing quote stays the last character.
    row("NUL bytes behind a quoted doctrinal text, line cut", "d\tw\ts\tv\tt\tv2\t\"Lehre\"" + nul,
        true, doctrine);
    // bytes() is used because these literals hold a \0, where a plain const char* would end the
    // line. Each control character goes, a field of only one becomes empty, and tabs inside the
    // quoted watchword and the doctrinal text stay.
    row("control characters of a cut line are left out, tabs in the texts stay",
        bytes("d\tDi\0\t\x1b\tPs\x7f\t\"a\tb\x01\"\tJoh\x08\tL\x0b\tx\x1f"), true,
        {L("d"), L("Di"), L(""), L("Ps"), L("a\tb"), L("Joh"), L("L\tx")});
    // A control character before the opening quote is left out first, so the quote still opens a
    // quoted text.
    row("control characters before an opening quote, line cut",
        bytes("d\tw\ts\tv\t\0\"Text\"\tv2\t\x02\"Lehre\""), true,
        {L("d"), L("w"), L("s"), L("v"), L("Text"), L("v2"), L("Lehre")});

    // Only the line's last character that was read can close a cut quoted doctrinal text.
    row("quoted doctrinal text of a whole line loses its last character",
        "d\tw\ts\tv\tt\tv2\t\"Lehre", false,
        {L("d"), L("w"), L("s"), L("v"), L("t"), L("v2"), L("Lehr")});
    // On a cut line the quote never closed, so the last character read is kept.
    row("quoted doctrinal text of a cut line keeps it", "d\tw\ts\tv\tt\tv2\t\"Lehre", true,
        doctrine);
    row("cut right after the opening quote", "d\tw\ts\tv\tt\tv2\t\"", true,
        {L("d"), L("w"), L("s"), L("v"), L("t"), L("v2"), L("")});
    // Without an opening quote no character is dropped, so the trailing quote stays.
    row("unquoted doctrinal text of a cut line", "d\tw\ts\tv\tt\tv2\tLehre\"", true,
        {L("d"), L("w"), L("s"), L("v"), L("t"), L("v2"), L("Lehre\"")});
    // Cut inside a quoted watchword, the rest becomes its text and the later fields stay empty.
    row("cut inside a quoted watchword text", "d\tw\ts\tv\t\"Te", true,
        {L("d"), L("w"), L("s"), L("v"), L("Te"), L(""), L("")});

    // The window shows at most 2,048 characters of each field of a cut line.
    const QByteArray over(2049, '\x9f'); // ü
    const QString cut = QString(2048, u'ü');
    // Each field of 2,049 characters is held to 2,048; the short date field is left as it is.
    row("every field of a cut line longer than 2,048 characters is cut",
        "05.03.2024\t" + over + "\t" + over + "\t" + over + "\t\"" + over + "\"\t" + over + "\t\"" +
            over + "\"",
        true, {L("05.03.2024"), cut, cut, cut, cut, cut, cut});
    // Exactly 2,048 characters is within the limit, so the field is kept whole.
    row("a field of a cut line of 2,048 characters stays whole",
        "d\tw\ts\tv\tt\tv2\t" + QByteArray(2048, '\x9f'), true,
        {L("d"), L("w"), L("s"), L("v"), L("t"), L("v2"), cut});
}

void TestRecord::shownRecord()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, truncated);
    QFETCH(QStringList, expected);
    QCOMPARE(fieldsOf(::shownRecord(line, truncated)), expected);
}

// Every record of the sample files is shown exactly as it is taken apart.
void TestRecord::sampleRecordsAreShownAsParsed()
{
    for (const char *name : {"Rurozedi Free 2023 TAB MAC.csv", "Rurozedi Free 2024 TAB MAC.csv"}) {
        QFile file(QStringLiteral(RUROZEDI_RESOURCES "/") + QString::fromLatin1(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Records end with a carriage return; the empty piece after the last one is compared too
        // and must match in both readings. More than 365 lines means a whole year was read.
        const QList<QByteArray> lines = file.readAll().split('\r');
        QVERIFY(lines.size() > 365);
        for (const QByteArray &line : lines) {
            // Decoding the bytes first and then parsing must give the same Record as showing them
            // directly.
            QCOMPARE(::shownRecord(line, false), parseRecord(fromMacRoman(line)));
        }
    }
}

void TestRecord::composedTexts()
{
    const Record r = parseRecord(QStringLiteral("03.03.2024\tSonntag\tOkuli\tPs 25,15\tMeine "
                                                "Augen\tLk 9,62\tWer die Hand"));
    // The date line puts the day name before the date and the Sunday name on a second line after a
    // carriage return.
    QCOMPARE(dateLine(r), QStringLiteral("Sonntag, 03.03.2024\rOkuli"));
    QCOMPARE(watchwordReferenceLine(r), QStringLiteral("Losung: Ps 25,15"));
    QCOMPARE(doctrinalReferenceLine(r), QStringLiteral("Lehrtext: Lk 9,62"));
    // The copy text has a blank after the date before the carriage return, and an empty line
    // between the date block, the watchword block and the doctrinal block.
    QCOMPARE(copyText(r), QStringLiteral("Losung und Lehrtext für Sonntag, 03.03.2024 \r"
                                         "Okuli\r\r"
                                         "Losung: Ps 25,15\r"
                                         "Meine Augen\r\r"
                                         "Lehrtext: Lk 9,62\r"
                                         "Wer die Hand"));
}

void TestRecord::emptySundayLeavesEmptyLine()
{
    const Record r = parseRecord(QStringLiteral("05.03.2024\tDienstag\t\t\tT\t\tL"));
    // An empty Sunday name still leaves the carriage return, and the empty references leave
    // "Losung: " and "Lehrtext: " with their trailing blank.
    QCOMPARE(dateLine(r), QStringLiteral("Dienstag, 05.03.2024\r"));
    QCOMPARE(copyText(r), QStringLiteral("Losung und Lehrtext für Dienstag, 05.03.2024 \r\r\r"
                                         "Losung: \rT\r\rLehrtext: \rL"));
}

QTEST_APPLESS_MAIN(TestRecord)
#include "tst_record.moc"
