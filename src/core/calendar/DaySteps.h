#pragma once

#include "core/calendar/DateText.h"

#include <QString>
#include <QtGlobal>

// The calendar rules of the day buttons. The leap years are a fixed list and the month ends
// come from tables: no date arithmetic is done anywhere.

bool istSchaltjahr(const QString &jahr);

// The last day of a month as text; empty for a month text that is not "01" to "12".
QString letzterTag(const QString &monat, bool schaltjahr);

// One day up or down inside the month: the day text's number plus delta, with a leading "0"
// below 10.
QString tagImMonat(const QString &tag, int delta);

struct DayStep {
    enum class Outcome {
        Day,             // look up `day`
        VorDemJahr,      // back from 1 January of a year that is not the data year
        NeuesJahr,       // forward from 31 December of the data year
        UngueltigesDatum // the selected date has a month that no table knows
    };
    Outcome outcome = Outcome::Day;
    DayText day;
};

DayStep tagZurueck(const DayText &from, bool schaltjahr, qint64 jahreszahl);
DayStep tagVor(const DayText &from, bool schaltjahr, qint64 jahreszahl);
