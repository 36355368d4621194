#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Reading and writing the preferences file. Failures throw a FileError with a German message.

// The file's first line without its line end (CR, LF or CR LF); nullopt when the file does not
// exist. Only the start of a very long line is read: what counts is in its first few bytes. Only
// a regular file is read, through links of the user's own.
std::optional<QByteArray> readFirstLine(const QString &path);

// Where and how a save writes the file at `path`. Decided in one place, so that every save (the
// start's repair, the save at the end, the one kept for a dying display) accepts and refuses the
// same files, links and folders.
struct SavePlace {
    // The regular file to replace, with the links in its place followed; or where a new one
    // goes. Empty: nowhere.
    QString target;
    // The folder takes no new file, but the file may be written: it is written over in place.
    bool inPlace = false;

    bool operator==(const SavePlace &) const = default;
};

// Only a regular file that the user may write, or nothing at all, is written; anything else (a
// folder, a pipe, a device, a link that leads nowhere or that another user owns) stays as it
// is, and a FileError says why.
SavePlace savePlaceFor(const QString &path);

// Replaces the file's whole content with `line` and the platform's line end, and reads it back.
// The new content is written beside the file and renamed over it only when every step of the
// write succeeded, so a failed or interrupted save leaves the old file as it was; where
// savePlaceFor says so, the file is written over in place. A missing preferences folder is
// created.
void writeLine(const QString &path, const QByteArray &line);
