#include "core/calendar/DaySteps.h"

#include <array>

namespace {

struct MonthEnd {
    const char16_t *monat;
    const char16_t *letzterTag; // nullptr: February, decided by the leap-year flag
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

bool istSchaltjahr(const QString &jahr)
{
    for (const char16_t *listed : {u"2016", u"2020", u"2024", u"2028", u"2032"}) {
        if (jahr == QStringView(listed)) {
            return true;
        }
    }
    return false;
}

QString letzterTag(const QString &monat, bool schaltjahr)
{
    for (const MonthEnd &end : monthEnds) {
        if (monat == QStringView(end.monat)) {
            if (end.letzterTag == nullptr) {
                return schaltjahr ? QStringLiteral("29") : QStringLiteral("28");
            }
            return QString::fromUtf16(end.letzterTag);
        }
    }
    return {};
}

QString tagImMonat(const QString &tag, int delta)
{
    return twoDigits(tag.toInt() + delta);
}

DayStep tagZurueck(const DayText &from, bool schaltjahr, qint64 jahreszahl)
{
    if (from.tag.toInt() > 1) {
        return {DayStep::Outcome::Day, {tagImMonat(from.tag, -1), from.monat, from.jahr}};
    }
    if (from.monat == QStringView(u"01")) {
        if (from.jahr != QString::number(jahreszahl)) {
            return {DayStep::Outcome::VorDemJahr, {}};
        }
        return {DayStep::Outcome::Day,
                {QStringLiteral("31"), QStringLiteral("12"), QString::number(jahreszahl - 1)}};
    }
    // The month before: its number is one less, and its last day comes from the table.
    for (std::size_t i = 1; i < monthEnds.size(); ++i) {
        if (from.monat == QStringView(monthEnds[i].monat)) {
            const QString monat = QString::fromUtf16(monthEnds[i - 1].monat);
            return {DayStep::Outcome::Day, {letzterTag(monat, schaltjahr), monat, from.jahr}};
        }
    }
    return {DayStep::Outcome::UngueltigesDatum, {}};
}

DayStep tagVor(const DayText &from, bool schaltjahr, qint64 jahreszahl)
{
    for (std::size_t i = 0; i < monthEnds.size(); ++i) {
        if (from.monat != QStringView(monthEnds[i].monat) ||
            from.tag != letzterTag(from.monat, schaltjahr)) {
            continue;
        }
        if (i + 1 < monthEnds.size()) {
            return {DayStep::Outcome::Day,
                    {QStringLiteral("01"), QString::fromUtf16(monthEnds[i + 1].monat), from.jahr}};
        }
        if (from.jahr == QString::number(jahreszahl)) {
            return {DayStep::Outcome::NeuesJahr, {}};
        }
        return {DayStep::Outcome::Day,
                {QStringLiteral("01"), QStringLiteral("01"), QString::number(jahreszahl)}};
    }
    return {DayStep::Outcome::Day, {tagImMonat(from.tag, +1), from.monat, from.jahr}};
}
