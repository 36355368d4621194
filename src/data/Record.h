#pragma once

#include <QString>

// One day of a data file, taken apart, and the texts the main window shows for it.
struct Record {
    QString datum;        // the key, e.g. "05.03.2024"
    QString wochentag;    // day name
    QString sonntag;      // name of the Sunday; empty on other days
    QString losungsvers;  // watchword reference
    QString losungstext;  // watchword text
    QString lehrtextvers; // doctrinal-text reference
    QString lehrtext;     // doctrinal text: the rest of the line

    friend bool operator==(const Record &, const Record &) = default;
};

// Takes a line of a data file apart at its tabs. The fifth field and the seventh may be
// quoted. A line with fewer fields than a record has, or with an unclosed quote, gives empty
// texts for what is missing; nothing outside the line is ever read.
Record parseRecord(const QString &line);

// The line break in the program's own composed texts.
inline constexpr QChar zeilenumbruch = u'\r';

// "Dienstag, 05.03.2024" CR "Sonntag Okuli".
QString datumZeile(const Record &record);
QString losungsversZeile(const Record &record);  // "Losung: " + reference
QString lehrtextversZeile(const Record &record); // "Lehrtext: " + reference

// The plain-text summary of the day that goes to the clipboard, lines broken by CR.
QString kopierText(const Record &record);
