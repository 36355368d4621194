#pragma once

#include <QDate>
#include <QString>

// A day of the calendar as the program holds it everywhere: texts, never date values.
struct DayText {
    QString day;   // "01" to "31"
    QString month; // "01" to "12"
    QString year;  // decimal digits

    // "05.03.2024": the key of the data file's lines.
    QString date() const { return day + u'.' + month + u'.' + year; }

    friend bool operator==(const DayText &, const DayText &) = default;
};

// Day, month and year of one reading of the clock as the program's date texts.
DayText dayTextOf(const QDate &date);

// A number below 10 gets a "0" in front.
QString twoDigits(int value);
