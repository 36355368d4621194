#pragma once

#include <QByteArrayView>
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
// A quoted doctrinal text loses its last character as the closing quote, whatever it is. Of a
// line that was `abgeschnitten` (only its start was read) the last character is no real one,
// so then only a double quote there is dropped.
Record parseRecord(const QString &line, bool abgeschnitten = false);

// The longest field the window shows of a line that was cut, in characters. A real record is
// under 2 KB whole; a longer field of a cut line comes from a damaged file, and the text areas
// would take ever longer to lay it out.
inline constexpr qsizetype feldGrenze = 2048;

// The record the window shows for a matched line's bytes (Mac Roman). A whole line is shown
// exactly as it was read: parseRecord(fromMacRoman(line)), control characters and long fields
// included. A line that was `abgeschnitten` cannot be a real record: of it, control characters
// other than the tab are left out (the NUL bytes that a crash leaves behind the last record),
// the rest is taken apart by parseRecord, and every field is cut after feldGrenze characters.
Record shownRecord(QByteArrayView line, bool abgeschnitten);

// The line break in the program's own composed texts.
inline constexpr QChar zeilenumbruch = u'\r';

// "Dienstag, 05.03.2024" CR "Sonntag Okuli".
QString datumZeile(const Record &record);
QString losungsversZeile(const Record &record);  // "Losung: " + reference
QString lehrtextversZeile(const Record &record); // "Lehrtext: " + reference

// The plain-text summary of the day that goes to the clipboard, lines broken by CR.
QString kopierText(const Record &record);
