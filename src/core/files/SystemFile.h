#pragma once

#include <QByteArray>
#include <QString>
#include <utility>

// What Qt does not tell of a file on the system's disk. One source file per platform.

// A handle of the system's on an open file or folder (a file descriptor), closed when its owner
// goes; a copy is a handle of its own on the same file. Where the system gives none
// (SystemFile_other.cpp), never open.
class Handle {
public:
    Handle() = default;
    explicit Handle(int value) : m_value(value) {}
    Handle(const Handle &other);
    Handle(Handle &&other) noexcept : m_value(other.m_value) { other.m_value = -1; }
    Handle &operator=(Handle other) noexcept
    {
        std::swap(m_value, other.m_value);
        return *this;
    }
    ~Handle();

    bool isOpen() const { return m_value >= 0; }
    int value() const { return m_value; }

private:
    int m_value = -1;
};

// What stands at a path, found one folder at a time from the first: each folder on the way is
// opened without following a link, and a link, in a folder's place or in the file's, is read and
// followed by one rule. A link that the user or the superuser owns is followed for reading and
// for writing. A link of another user is followed for reading only: a program that the
// superuser runs with a user's home (sudo -E) must not write where that user points it, and
// the kernel knows no such rule, so the path is never handed to it whole.
struct FilePlace {
    enum class Kind {
        Nothing, // nothing at all: a new file may be made there
        Regular, // a regular file
        Folder,
        Other, // a pipe, a device, a socket, links that go round in a circle
        NoWay, // a folder on the way is missing, is no folder, or may not be entered
    };
    // Where a link of another user was followed: a place to read, never to write.
    enum class Foreign {
        None,
        InPlace,  // in the file's place
        OnTheWay, // in the place of a folder on the way
    };

    Kind kind = Kind::NoWay;
    Foreign foreign = Foreign::None;
    // What is missing (the file, or a folder on the way) is missing where a link leads;
    // `ownLink`: a link of the user's own, which may have the file made where it leads.
    bool whereALinkLeads = false;
    bool ownLink = false;
    // Why there is no way: the system's error code (ENOENT, ENOTDIR, EACCES, ...).
    int error = 0;
    // The folder that holds the file, open, and the file's name in it.
    Handle folder;
    QByteArray name;
    // Where the system has no handles (SystemFile_other.cpp): the file's path, the link in its
    // place followed, which is looked up again when the file is read or written. Else empty.
    QString target;
};

// Why what stands in a file's place is neither read nor written, in German: a folder, or
// anything else that is no regular file.
QString kindProblem(FilePlace::Kind kind);

// The name in the file's folder of the new file that replaces the file while it is written:
// the file's name with the process id, so that a run killed mid-write leaves a name that only
// a later run with the same id meets again.
QByteArray temporaryName(const QByteArray &name);

// Finds what stands at `path`. With `makeFolders` a missing folder of `path` itself is made,
// unless a link of another user leads to it; a folder that is missing where a link leads is not.
FilePlace findPlace(const QString &path, bool makeFolders);

// The start of the regular file in `place`: opened without following a link, and checked on
// its handle to be a regular file, so that a pipe put in its place cannot keep the program
// waiting. `problem` says why it could not be read, in German; empty when it was.
struct FileStart {
    QByteArray bytes;
    QString problem;
};
FileStart readStart(const FilePlace &place, qint64 maxBytes);

// The file in `place`, opened for writing without following a link and checked on its handle:
// a regular file that the user may write, whatever stood there when it was looked at before.
// `problem` says why not, in German; the handle is then not open. `ofUserOrSuperuser`: the
// file belongs to the user or to the superuser.
struct WritableFile {
    Handle handle;
    bool ofUserOrSuperuser = true;
    QString problem;
};
WritableFile openToWrite(const FilePlace &place);

// Whether the folder that holds the file lets the user make a new file in it.
bool takesNewFiles(const FilePlace &place);

// Writes `content` into a new file in the folder of `place` and renames it over the file's name
// there, once it is whole and on the disk; the new file gets the permissions of `oldFile`, if
// open. A regular file or nothing is replaced, anything else stays. A failure at any step leaves
// the old file as it was and nothing beside it. Why it failed, in German; empty when it did not.
QString replaceContent(const FilePlace &place, const Handle &oldFile, const QByteArray &content);

// Writes `content` over the start of the checked `file` and then cuts the file to its length,
// while it still stands in `place`. Why it failed, in German; empty when it did not.
QString writeOver(const FilePlace &place, const Handle &file, const QByteArray &content);

// Why a write failed, in German, for the reasons a user can act on: a full disk, an exhausted
// quota, an input/output error, a write-protected disk, a missing permission. `systemText` is
// the error text that Qt keeps of the system's answer; empty for any other reason.
QString writeProblem(const QString &systemText);
