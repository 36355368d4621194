#pragma once

#include <QDate>
#include <QString>

// A day of the calendar as the program holds it everywhere: texts, never date values.
struct DayText {
    QString tag;   // "01" to "31"
    QString monat; // "01" to "12"
    QString jahr;  // decimal digits

    // "05.03.2024": the key of the data file's lines.
    QString datum() const { return tag + u'.' + monat + u'.' + jahr; }

    friend bool operator==(const DayText &, const DayText &) = default;
};

// Day, month and year of one reading of the clock as the program's date texts.
DayText dayTextOf(const QDate &date);

// A number below 10 gets a "0" in front.
QString twoDigits(int value);
