// Taking a data file's line apart, and the texts composed from it.

#include "data/Record.h"

#include <QTest>

// parseRecord and the line builders are tested as plain functions, with no window involved.
class TestRecord : public QObject {
    Q_OBJECT
private slots:
    void fields_data();
    void fields();
    void composedTexts();
    void emptySundayLeavesEmptyLine();
};

// Each row gives one raw line and the seven fields fields() expects, in the order datum,
// wochentag, sonntag, losungsvers, losungstext, lehrtextvers, lehrtext. Fields one to four and six
// split plainly on tabs. Quotes matter only in the fifth field and the seventh.
void TestRecord::fields_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("expected"); // the seven fields

    const auto row = [](const char *name, const QString &line, const QStringList &fields) {
        QTest::newRow(name) << line << fields;
    };
    const auto L = [](const char *s) { return QString::fromUtf8(s); };

    row("plain", L("05.03.2024\tDienstag\t\tPs 1,2\tText\tJoh 3,4\tLehre"),
        {L("05.03.2024"), L("Dienstag"), L(""), L("Ps 1,2"), L("Text"), L("Joh 3,4"), L("Lehre")});
    row("sunday name", L("03.03.2024\tSonntag\tOkuli\tA\tB\tC\tD"),
        {L("03.03.2024"), L("Sonntag"), L("Okuli"), L("A"), L("B"), L("C"), L("D")});
    row("quoted watchword", L("d\tw\ts\tv\t\"Er sprach\"\tv2\tl"),
        {L("d"), L("w"), L("s"), L("v"), L("Er sprach"), L("v2"), L("l")});
    // A tab inside the quotes of the watchword does not end the field.
    row("quoted watchword holds a tab", L("d\tw\ts\tv\t\"a\tb\"\tv2\tl"),
        {L("d"), L("w"), L("s"), L("v"), L("a\tb"), L("v2"), L("l")});
    // After the closing quote, everything up to the next tab is dropped. Here " xyz" is lost.
    row("text after the closing quote is skipped", L("d\tw\ts\tv\t\"a\" xyz\tv2\tl"),
        {L("d"), L("w"), L("s"), L("v"), L("a"), L("v2"), L("l")});
    // The field ends at the first closing quote, so the line "a""b" yields only a, and the rest up
    // to the tab is skipped.
    row("doubled quote is no escape", L("d\tw\ts\tv\t\"a\"\"b\"\tv2\tl"),
        {L("d"), L("w"), L("s"), L("v"), L("a"), L("v2"), L("l")});
    row("unquoted watchword keeps later quotes", L("d\tw\ts\tv\ta \"b\" c\tv2\tl"),
        {L("d"), L("w"), L("s"), L("v"), L("a \"b\" c"), L("v2"), L("l")});
    row("quoted doctrinal text", L("d\tw\ts\tv\tt\tv2\t\"Lehre\""),
        {L("d"), L("w"), L("s"), L("v"), L("t"), L("v2"), L("Lehre")});
    // The seventh field, when quoted, loses both its first and its last character without checking
    // the last one. For example, "Lehre! becomes Lehre.
    row("quoted doctrinal text loses its last character whatever it is",
        L("d\tw\ts\tv\tt\tv2\t\"Lehre!"),
        {L("d"), L("w"), L("s"), L("v"), L("t"), L("v2"), L("Lehre")});
    // The seventh field is everything after the sixth tab, including any further tabs and quotes.
    row("doctrinal text keeps tabs and quotes", L("d\tw\ts\tv\tt\tv2\tEr \"sagt\"\tja"),
        {L("d"), L("w"), L("s"), L("v"), L("t"), L("v2"), L("Er \"sagt\"\tja")});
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
    // A watchword whose quote is never closed takes the rest of the line, tabs included, which
    // leaves the last two fields empty.
    row("unclosed quote in watchword", L("d\tw\ts\tv\t\"open\tv2\tl"),
        {L("d"), L("w"), L("s"), L("v"), L("open\tv2\tl"), L(""), L("")});
    // A lone quote at the end yields an empty watchword rather than a read past the line.
    row("watchword is a lone quote at the end", L("d\tw\ts\tv\t\""),
        {L("d"), L("w"), L("s"), L("v"), L(""), L(""), L("")});
    row("quoted doctrinal text of one character", L("d\tw\ts\tv\tt\tv2\t\""),
        {L("d"), L("w"), L("s"), L("v"), L("t"), L("v2"), L("")});
    // A line that ends right after the sixth tab gives an empty doctrinal text.
    row("line ends right after the sixth tab", L("d\tw\ts\tv\tt\tv2\t"),
        {L("d"), L("w"), L("s"), L("v"), L("t"), L("v2"), L("")});
}

void TestRecord::fields()
{
    QFETCH(QString, line);
    QFETCH(QStringList, expected);
    const Record r = parseRecord(line);
    QCOMPARE(QStringList({r.datum, r.wochentag, r.sonntag, r.losungsvers, r.losungstext,
                          r.lehrtextvers, r.lehrtext}),
             expected);
}

// kopierText opens with "Losung und Lehrtext für", the weekday and the date followed by a space. A
// single "\r" separates lines, and "\r\r" separates the Sunday block, the watchword block and the
// doctrinal block.
void TestRecord::composedTexts()
{
    const Record r = parseRecord(QStringLiteral("03.03.2024\tSonntag\tOkuli\tPs 25,15\tMeine "
                                                "Augen\tLk 9,62\tWer die Hand"));
    QCOMPARE(datumZeile(r), QStringLiteral("Sonntag, 03.03.2024\rOkuli"));
    QCOMPARE(losungsversZeile(r), QStringLiteral("Losung: Ps 25,15"));
    QCOMPARE(lehrtextversZeile(r), QStringLiteral("Lehrtext: Lk 9,62"));
    QCOMPARE(kopierText(r), QStringLiteral("Losung und Lehrtext für Sonntag, 03.03.2024 \r"
                                           "Okuli\r\r"
                                           "Losung: Ps 25,15\r"
                                           "Meine Augen\r\r"
                                           "Lehrtext: Lk 9,62\r"
                                           "Wer die Hand"));
}

// An empty Sunday name still leaves the date line's trailing "\r". Empty references leave "Losung:
// " and "Lehrtext: " with their trailing space.
void TestRecord::emptySundayLeavesEmptyLine()
{
    const Record r = parseRecord(QStringLiteral("05.03.2024\tDienstag\t\t\tT\t\tL"));
    QCOMPARE(datumZeile(r), QStringLiteral("Dienstag, 05.03.2024\r"));
    QCOMPARE(kopierText(r), QStringLiteral("Losung und Lehrtext für Dienstag, 05.03.2024 \r\r\r"
                                           "Losung: \rT\r\rLehrtext: \rL"));
}

// QTEST_APPLESS_MAIN runs the slots without creating an application object, which parsing and
// string building do not need.
QTEST_APPLESS_MAIN(TestRecord)
#include "tst_record.moc"
