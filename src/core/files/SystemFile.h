#pragma once

#include <QString>

class QFileDevice;

// What Qt does not tell of a file on the system's disk. One source file per platform.

// What stands at a path, the links in its place followed: only a link of the user's own is
// followed, as the kernel follows links in folders that others may write to (a link that
// another user placed could lead a program run by the superuser to a file of the system).
struct FilePlace {
    enum class Kind {
        Nothing, // nothing at all: a new file may be made there
        Regular, // a regular file
        Folder,
        Other, // a pipe, a device, a socket, a link that leads nowhere or goes round in a circle
        ForeignLink, // a link (or a link on the way) that another user owns, not followed
    };
    Kind kind = Kind::Nothing;
    // Where the links lead: the path itself when none stands in its place.
    QString target;
};
FilePlace filePlace(const QString &path);

// Why a write failed, in German, for the reasons a user can act on: a full disk, an exhausted
// quota, an input/output error, a write-protected disk, a missing permission. `systemText` is
// the error text that Qt keeps of the system's answer; empty for any other reason.
QString writeProblem(const QString &systemText);

// Asks the disk to keep what was written to `file`. A disk may tell of a failed write only
// then (a network folder, a failing disk); QSaveFile asks too, but ignores the answer. Empty
// when the disk kept it, else why not, in German.
QString syncToDisk(QFileDevice &file);
