#pragma once

#include <QByteArrayView>
#include <QString>

// One day of a data file, taken apart, and the texts the main window shows for it.
struct Record {
    QString date;               // the key, e.g. "05.03.2024"
    QString dayName;            // day name
    QString sundayName;         // name of the Sunday; empty on other days
    QString watchwordReference; // watchword reference
    QString watchwordText;      // watchword text
    QString doctrinalReference; // doctrinal-text reference
    QString doctrinalText;      // doctrinal text: the rest of the line

    friend bool operator==(const Record &, const Record &) = default;
};

// Takes a line of a data file apart at its tabs. The fifth field and the seventh may be
// quoted. A line with fewer fields than a record has, or with an unclosed quote, gives empty
// texts for what is missing; nothing outside the line is ever read.
// A quoted doctrinal text loses its last character as the closing quote, whatever it is. Of a
// line that was `truncated` (only its start was read) the last character is no real one,
// so then only a double quote there is dropped.
Record parseRecord(const QString &line, bool truncated = false);

// The longest field the window shows of a line that was cut, in characters. A real record is
// under 2 KB whole; a longer field of a cut line comes from a damaged file, and the text areas
// would take ever longer to lay it out.
inline constexpr qsizetype fieldLimit = 2048;

// The record the window shows for a matched line's bytes (Mac Roman). A whole line is shown
// exactly as it was read: parseRecord(fromMacRoman(line)), control characters and long fields
// included. A line that was `truncated` cannot be a real record: of it, control characters
// other than the tab are left out (the NUL bytes that a crash leaves behind the last record),
// the rest is taken apart by parseRecord, and every field is cut after fieldLimit characters.
Record shownRecord(QByteArrayView line, bool truncated);

// The line break in the program's own composed texts.
inline constexpr QChar lineBreak = u'\r';

// "Dienstag, 05.03.2024" CR "Sonntag Okuli".
QString dateLine(const Record &record);
QString watchwordReferenceLine(const Record &record); // "Losung: " + reference
QString doctrinalReferenceLine(const Record &record); // "Lehrtext: " + reference

// The plain-text summary of the day that goes to the clipboard, lines broken by CR.
QString copyText(const Record &record);
