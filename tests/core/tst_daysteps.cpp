// The calendar rules on date texts: today's date text, the leap-year list, the month ends, the
// day arithmetic inside a month and the one-day steps back and forward.

#include "core/calendar/DateText.h"
#include "core/calendar/DaySteps.h"

#include <QTest>

namespace {

// Checks the calendar helpers that work on date texts split into day, month and year rather than
// on QDate. The step tests share one shape: addSteps fills a from/to table, stepBack and
// stepForward hand dayBack or dayForward to verifyStep, and verifyStep parses the from text, finds
// its leap flag with isLeapYear and turns the step's outcome into one text through describe. Every
// step is taken against this data year, so the rows around New Year depend on it being 2024.
constexpr qint64 dataYear = 2024;

// Splits on '.' and takes the parts in the order they stand, so "05.03.2024" gives "05", "03" and
// "2024"; value() yields an empty part where a dot is missing, so ".." gives three empty parts and
// "24" gives an empty month and year.
DayText parse(const QString &date)
{
    const QStringList parts = date.split(u'.');
    return {parts.value(0), parts.value(1), parts.value(2)};
}

// A step's result as one text: the date text to look up, or the reason for stopping.
QString describe(const DayStep &step)
{
    switch (step.outcome) {
    case DayStep::Outcome::Day:
        return step.day.date();
    case DayStep::Outcome::BeforeTheYear:
        return QStringLiteral("VorDemJahr");
    case DayStep::Outcome::NewYear:
        return QStringLiteral("NeuesJahr");
    case DayStep::Outcome::InvalidDate:
        return QStringLiteral("UngueltigesDatum");
    }
    // Reached only for an outcome outside the four named ones; the empty text then matches no
    // expected row.
    return {};
}

// A step from the date text `from`: the date text it asks for, or why it stops.
struct StepRow {
    const char *from = "";
    const char *to = "";
};

// Each row is named after its from text, so a failure names the date it started from; the texts
// are plain ASCII, hence fromLatin1.
void addSteps(std::initializer_list<StepRow> rows)
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    for (const StepRow &row : rows) {
        QTest::addRow("%s", row.from)
            << QString::fromLatin1(row.from) << QString::fromLatin1(row.to);
    }
}

} // namespace

class TestDaySteps : public QObject {
    Q_OBJECT
private slots:
    void dateTextOfToday_data();
    void dateTextOfToday();
    void leapYearsAreAFixedList_data();
    void leapYearsAreAFixedList();
    void monthEnds_data();
    void monthEnds();
    void dayInsideMonth_data();
    void dayInsideMonth();
    void stepBack_data();
    void stepBack();
    void stepForward_data();
    void stepForward();

private:
    // The current row of stepBack or stepForward, taken by `step`.
    void verifyStep(DayStep (*step)(const DayText &, bool, qint64));
};

// Day and month are padded to two digits, the year is written with as many digits as it has, as
// the year 987 row shows.
void TestDaySteps::dateTextOfToday_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");

    QTest::newRow("5 March") << QDate(2024, 3, 5) << QStringLiteral("05.03.2024");
    QTest::newRow("9 September") << QDate(2024, 9, 9) << QStringLiteral("09.09.2024");
    QTest::newRow("10 October") << QDate(2024, 10, 10) << QStringLiteral("10.10.2024");
    QTest::newRow("1 January 2025") << QDate(2025, 1, 1) << QStringLiteral("01.01.2025");
    QTest::newRow("31 December 2023") << QDate(2023, 12, 31) << QStringLiteral("31.12.2023");
    QTest::newRow("year without leading zeros") << QDate(987, 6, 7) << QStringLiteral("07.06.987");
}

void TestDaySteps::dateTextOfToday()
{
    QFETCH(QDate, date);
    QFETCH(QString, text);

    // The result must agree both as one joined text and part by part with what parse makes of that
    // text.
    const DayText day = dayTextOf(date);
    QCOMPARE(day.date(), text);
    QCOMPARE(day, parse(text));
}

void TestDaySteps::leapYearsAreAFixedList_data()
{
    QTest::addColumn<QString>("year");
    QTest::addColumn<bool>("leap");

    // Only these five year texts count as leap years; the "24" and "2024 " rows show the text must
    // match a listed entry exactly, with no trimming or widening.
    for (const char *listed : {"2016", "2020", "2024", "2028", "2032"}) {
        QTest::newRow(listed) << QString::fromLatin1(listed) << true;
    }
    // Real leap years outside the list count as common years.
    for (const char *common : {"2012", "2036", "2000", "2023", "2025", "2100"}) {
        QTest::newRow(common) << QString::fromLatin1(common) << false;
    }
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("two digits") << QStringLiteral("24") << false;
    QTest::newRow("blank after") << QStringLiteral("2024 ") << false;
}

void TestDaySteps::leapYearsAreAFixedList()
{
    QFETCH(QString, year);
    QFETCH(bool, leap);
    QCOMPARE(isLeapYear(year), leap);
}

void TestDaySteps::monthEnds_data()
{
    QTest::addColumn<QString>("month");
    QTest::addColumn<bool>("schaltjahr");
    QTest::addColumn<QString>("last");

    // Month lengths of a common year, indexed by month number minus one.
    const char *const ends[] = {"31", "28", "31", "30", "31", "30",
                                "31", "31", "30", "31", "30", "31"};
    for (int number = 1; number <= 12; ++number) {
        // twoDigits gives the month text as it stands in a date, "01" to "12", which lastDay
        // expects.
        const QString month = twoDigits(number);
        QTest::addRow("%s", qPrintable(month))
            << month << false << QString::fromLatin1(ends[number - 1]);
    }
    // The leap flag changes only February; December stays at 31.
    QTest::newRow("02 in a leap year") << QStringLiteral("02") << true << QStringLiteral("29");
    QTest::newRow("12 in a leap year") << QStringLiteral("12") << true << QStringLiteral("31");
    // A month text that is not one of "01" to "12" gives an empty last day instead of a guess.
    QTest::newRow("no leading zero") << QStringLiteral("2") << false << QString();
    QTest::newRow("13") << QStringLiteral("13") << false << QString();
    QTest::newRow("00") << QStringLiteral("00") << false << QString();
}

void TestDaySteps::monthEnds()
{
    QFETCH(QString, month);
    QFETCH(bool, schaltjahr);
    QFETCH(QString, last);
    QCOMPARE(lastDay(month, schaltjahr), last);
}

void TestDaySteps::dayInsideMonth_data()
{
    QTest::addColumn<QString>("day");
    QTest::addColumn<int>("delta");
    QTest::addColumn<QString>("result");

    QTest::newRow("09 up") << QStringLiteral("09") << 1 << QStringLiteral("10");
    QTest::newRow("10 down") << QStringLiteral("10") << -1 << QStringLiteral("09");
    QTest::newRow("01 up") << QStringLiteral("01") << 1 << QStringLiteral("02");
    QTest::newRow("02 down") << QStringLiteral("02") << -1 << QStringLiteral("01");
    QTest::newRow("19 up") << QStringLiteral("19") << 1 << QStringLiteral("20");
    QTest::newRow("30 up") << QStringLiteral("30") << 1 << QStringLiteral("31");
    // A day text without a leading zero is accepted, and the result is padded: "8" plus 1 gives
    // "09".
    QTest::newRow("without leading zero") << QStringLiteral("8") << 1 << QStringLiteral("09");
}

void TestDaySteps::dayInsideMonth()
{
    QFETCH(QString, day);
    QFETCH(int, delta);
    QFETCH(QString, result);
    QCOMPARE(dayInMonth(day, delta), result);
}

void TestDaySteps::stepBack_data()
{
    // dayBack crosses New Year only from 01.01 of the data year, so 2023 and 2025 stop there; 2012
    // is no listed leap year, so 01.03.2012 goes to 28.02. Inside a month the month is not
    // checked, so 05.13.2024 still steps to 04.13.2024, while the first of an invalid month has no
    // month end to step to.
    addSteps({
        // The first of every month goes to the last day of the month before.
        {.from = "01.02.2024", .to = "31.01.2024"},
        {.from = "01.03.2024", .to = "29.02.2024"},
        {.from = "01.03.2023", .to = "28.02.2023"},
        {.from = "01.03.2012", .to = "28.02.2012"},
        {.from = "01.04.2024", .to = "31.03.2024"},
        {.from = "01.05.2024", .to = "30.04.2024"},
        {.from = "01.06.2024", .to = "31.05.2024"},
        {.from = "01.07.2024", .to = "30.06.2024"},
        {.from = "01.08.2024", .to = "31.07.2024"},
        {.from = "01.09.2024", .to = "31.08.2024"},
        {.from = "01.10.2024", .to = "30.09.2024"},
        {.from = "01.11.2024", .to = "31.10.2024"},
        {.from = "01.12.2024", .to = "30.11.2024"},
        // The turn of the year is bound to the data year.
        {.from = "01.01.2024", .to = "31.12.2023"},
        {.from = "01.01.2023", .to = "VorDemJahr"},
        {.from = "01.01.2025", .to = "VorDemJahr"},
        // Inside the month.
        {.from = "10.05.2024", .to = "09.05.2024"},
        {.from = "02.05.2024", .to = "01.05.2024"},
        {.from = "31.12.2024", .to = "30.12.2024"},
        {.from = "29.02.2024", .to = "28.02.2024"},
        {.from = "15.07.2030", .to = "14.07.2030"},
        // Selected dates that no command writes: day "00" counts as the first.
        {.from = "00.05.2024", .to = "30.04.2024"},
        {.from = "01.13.2024", .to = "UngueltigesDatum"},
        {.from = "01.00.2024", .to = "UngueltigesDatum"},
        {.from = "01.1.2024", .to = "UngueltigesDatum"},
        {.from = "05.13.2024", .to = "04.13.2024"},
        {.from = "..", .to = "UngueltigesDatum"},
        {.from = "xx.ab.cdef", .to = "UngueltigesDatum"},
    });
}

void TestDaySteps::stepBack()
{
    // dayBack is passed as a plain function pointer so both directions share the one check in
    // verifyStep.
    verifyStep(dayBack);
}

void TestDaySteps::stepForward_data()
{
    // dayForward counts on past a month's end without checking it, and a day text that is no
    // number counts as 0, so "xx" and an empty day both become "01". Only 31.12 of the data year
    // stops with NeuesJahr, and 31.12 of any other year leads to 01.01 of the data year.
    addSteps({
        // The last day of every month goes to the first of the next.
        {.from = "31.01.2024", .to = "01.02.2024"},
        {.from = "29.02.2024", .to = "01.03.2024"},
        {.from = "28.02.2023", .to = "01.03.2023"},
        {.from = "28.02.2036", .to = "01.03.2036"},
        {.from = "31.03.2024", .to = "01.04.2024"},
        {.from = "30.04.2024", .to = "01.05.2024"},
        {.from = "31.05.2024", .to = "01.06.2024"},
        {.from = "30.06.2024", .to = "01.07.2024"},
        {.from = "31.07.2024", .to = "01.08.2024"},
        {.from = "31.08.2024", .to = "01.09.2024"},
        {.from = "30.09.2024", .to = "01.10.2024"},
        {.from = "31.10.2024", .to = "01.11.2024"},
        {.from = "30.11.2024", .to = "01.12.2024"},
        // The turn of the year: it ends in the data year and always leads into it.
        {.from = "31.12.2024", .to = "NeuesJahr"},
        {.from = "31.12.2023", .to = "01.01.2024"},
        {.from = "31.12.2025", .to = "01.01.2024"},
        {.from = "31.12.1999", .to = "01.01.2024"},
        // Inside the month.
        {.from = "28.02.2024", .to = "29.02.2024"},
        {.from = "09.05.2024", .to = "10.05.2024"},
        {.from = "01.01.2024", .to = "02.01.2024"},
        {.from = "30.01.2024", .to = "31.01.2024"},
        {.from = "30.12.2024", .to = "31.12.2024"},
        // Days past a month's end are counted on; the lookup finds no entry for them.
        {.from = "29.02.2023", .to = "30.02.2023"},
        {.from = "31.04.2024", .to = "32.04.2024"},
        {.from = "00.05.2024", .to = "01.05.2024"},
        {.from = "31.13.2024", .to = "32.13.2024"},
        {.from = "32.01.2024", .to = "33.01.2024"},
        {.from = "..", .to = "01.."},
        {.from = "xx.ab.cdef", .to = "01.ab.cdef"},
    });
}

void TestDaySteps::stepForward()
{
    verifyStep(dayForward);
}

void TestDaySteps::verifyStep(DayStep (*step)(const DayText &, bool, qint64))
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    const DayText day = parse(from);
    // The leap flag is taken from the parsed year itself, so the February rows depend on the fixed
    // list checked above, and dataYear is passed as the year that bounds New Year.
    QCOMPARE(describe(step(day, isLeapYear(day.year), dataYear)), to);
}

// QTEST_APPLESS_MAIN suffices, as only QDate and QString values are used.
QTEST_APPLESS_MAIN(TestDaySteps)
#include "tst_daysteps.moc"
