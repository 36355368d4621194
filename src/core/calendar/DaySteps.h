#pragma once

#include "core/calendar/DateText.h"

#include <QString>
#include <QtGlobal>

// The calendar rules of the day buttons. The leap years are a fixed list and the month ends
// come from tables: no date arithmetic is done anywhere.

bool isLeapYear(const QString &year);

// The last day of a month as text; empty for a month text that is not "01" to "12".
QString lastDay(const QString &month, bool schaltjahr);

// One day up or down inside the month: the day text's number plus delta, with a leading "0"
// below 10.
QString dayInMonth(const QString &day, int delta);

struct DayStep {
    enum class Outcome {
        Day,           // look up `day`
        BeforeTheYear, // back from 1 January of a year that is not the data year
        NewYear,       // forward from 31 December of the data year
        InvalidDate    // the selected date has a month that no table knows
    };
    Outcome outcome = Outcome::Day;
    DayText day;
};

DayStep dayBack(const DayText &from, bool schaltjahr, qint64 dataYear);
DayStep dayForward(const DayText &from, bool schaltjahr, qint64 dataYear);
