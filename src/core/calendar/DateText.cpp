/*
 * Turns a clock date into the program's date texts, with day and month padded to two digits.
 */
#include "core/calendar/DateText.h"

QString twoDigits(int value)
{
    const QString digits = QString::number(value);
    return value >= 0 && value < 10 ? u'0' + digits : digits;
}

DayText dayTextOf(const QDate &date)
{
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    return {twoDigits(day), twoDigits(month), QString::number(year)};
}
