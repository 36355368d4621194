#pragma once

#include "core/files/SystemFile.h"

#include <QByteArray>
#include <QString>
#include <optional>

// Reading and writing the preferences file. Failures throw a FileError with a German message.
//
// The links on the way to the file, in its place and in the place of any folder on the way, are
// followed by one rule: a link of the user's own or of the superuser's is followed for reading
// and writing; a link of another user only for reading, never for a write, a repair or a new
// file; and a link of the user's own that leads nowhere has the file made where it leads. What
// is written is decided on the file and the folder as they were opened, never on a path looked
// at again (findPlace).

// The file's first line without its line end (CR, LF or CR LF); nullopt when the file does not
// exist. Only the start of a very long line is read: what counts is in its first few bytes. Only
// a regular file is read.
std::optional<QByteArray> readFirstLine(const QString &path);

// Where and how a save writes the file at `path`, opened and checked. Decided in one place, so
// that every save (the start's repair, the save at the end, the one kept for a dying display)
// accepts and refuses the same files, links and folders. A copy holds handles of its own.
struct SavePlace {
    // The path the save was decided for; empty: nowhere.
    QString path;
    // The folder that holds the file, open, and the file's name in it.
    FilePlace where;
    // The regular file that stands there, opened for writing and checked; not open where a new
    // file is made.
    Handle file;
    // The folder takes no new file, but the file may be written: it is written over in place.
    bool inPlace = false;

    bool isEmpty() const { return path.isEmpty(); }
};

// Only a regular file that the user may write, or nothing at all, is written; anything else (a
// folder, a pipe, a device, a link of another user on the way, a link that leads nowhere and is
// not the user's own) stays as it is, and a FileError says why. Nowhere, without an error, when
// a folder on the way is missing: writeLine makes it.
SavePlace savePlaceFor(const QString &path);

// Replaces the file's whole content with `line` and the platform's line end, and reads it back.
// The new content is written into a new file in the folder that holds the file and renamed over
// it only when every step of the write succeeded, so a failed or interrupted save leaves the old
// file as it was; where savePlaceFor says so, the file is written over in place. A missing
// preferences folder is made.
void writeLine(const QString &path, const QByteArray &line);
