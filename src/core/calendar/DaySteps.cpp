/*
 * Steps a day text one day back or forward by string comparisons against a table of month numbers
 * and last days, with February's end taken from the leap flag. Year boundaries are judged against
 * the data year, so a step never leaves the data year and the one before it.
 */
#include "core/calendar/DaySteps.h"

#include <array>

namespace {

struct MonthEnd {
    const char16_t *month;
    const char16_t *lastDay; // nullptr: February, decided by the leap-year flag
};

constexpr std::array<MonthEnd, 12> monthEnds{{
    {u"01", u"31"},
    {u"02", nullptr},
    {u"03", u"31"},
    {u"04", u"30"},
    {u"05", u"31"},
    {u"06", u"30"},
    {u"07", u"31"},
    {u"08", u"31"},
    {u"09", u"30"},
    {u"10", u"31"},
    {u"11", u"30"},
    {u"12", u"31"},
}};

} // namespace

// Only the five listed years count: 2000 or 2036 gives false.
bool isLeapYear(const QString &year)
{
    for (const char16_t *listed : {u"2016", u"2020", u"2024", u"2028", u"2032"}) {
        if (year == QStringView(listed)) {
            return true;
        }
    }
    return false;
}

QString lastDay(const QString &month, bool schaltjahr)
{
    for (const MonthEnd &end : monthEnds) {
        if (month == QStringView(end.month)) {
            if (end.lastDay == nullptr) {
                return schaltjahr ? QStringLiteral("29") : QStringLiteral("28");
            }
            return QString::fromUtf16(end.lastDay);
        }
    }
    return {};
}

// "09" with +1 gives "10"; the month is not consulted.
QString dayInMonth(const QString &day, int delta)
{
    return twoDigits(day.toInt() + delta);
}

DayStep dayBack(const DayText &from, bool schaltjahr, qint64 dataYear)
{
    if (from.day.toInt() > 1) {
        return {DayStep::Outcome::Day, {dayInMonth(from.day, -1), from.month, from.year}};
    }
    // With data year 2024: 01.01.2024 gives 31.12.2023, while 01.01.2023 gives BeforeTheYear.
    if (from.month == QStringView(u"01")) {
        if (from.year != QString::number(dataYear)) {
            return {DayStep::Outcome::BeforeTheYear, {}};
        }
        return {DayStep::Outcome::Day,
                {QStringLiteral("31"), QStringLiteral("12"), QString::number(dataYear - 1)}};
    }
    // The month before: its number is one less, and its last day comes from the table.
    for (std::size_t i = 1; i < monthEnds.size(); ++i) {
        if (from.month == QStringView(monthEnds[i].month)) {
            const QString month = QString::fromUtf16(monthEnds[i - 1].month);
            return {DayStep::Outcome::Day, {lastDay(month, schaltjahr), month, from.year}};
        }
    }
    return {DayStep::Outcome::InvalidDate, {}};
}

DayStep dayForward(const DayText &from, bool schaltjahr, qint64 dataYear)
{
    // Only a month's last day leaves the month: 28.02 without the leap flag gives 01.03, 31.12 of
    // the data year gives NewYear, 31.12 of any other year gives 01.01 of the data year.
    for (std::size_t i = 0; i < monthEnds.size(); ++i) {
        if (from.month != QStringView(monthEnds[i].month) ||
            from.day != lastDay(from.month, schaltjahr)) {
            continue;
        }
        if (i + 1 < monthEnds.size()) {
            return {DayStep::Outcome::Day,
                    {QStringLiteral("01"), QString::fromUtf16(monthEnds[i + 1].month), from.year}};
        }
        if (from.year == QString::number(dataYear)) {
            return {DayStep::Outcome::NewYear, {}};
        }
        return {DayStep::Outcome::Day,
                {QStringLiteral("01"), QStringLiteral("01"), QString::number(dataYear)}};
    }
    // Every other day, even one whose month no table entry matches, gets its number raised by one.
    return {DayStep::Outcome::Day, {dayInMonth(from.day, +1), from.month, from.year}};
}
