#include "core/files/PlainWrite.h"
#include "core/files/SystemFile.h"

#include <QFile>
#include <array>
#include <cerrno>
#include <climits>
#include <deque>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Reason {
    int code;
    const char *text;
};

const Reason reasons[] = {
    {ENOSPC, "der Datenträger ist voll"},
    {EDQUOT, "Ihr Speicherkontingent ist erschöpft"},
    {EIO, "der Datenträger meldet einen Ein-/Ausgabefehler"},
    {EROFS, "der Datenträger ist schreibgeschützt"},
    {EACCES, "keine Berechtigung"},
    {EPERM, "keine Berechtigung"},
};

// What the user can act on, for the codes that say it; else `otherwise`.
QString reasonFor(int code, const QString &otherwise)
{
    for (const Reason &reason : reasons) {
        if (reason.code == code) {
            return QString::fromUtf8(reason.text);
        }
    }
    return otherwise;
}

// Why the file in a place could not be opened.
QString openProblem(int code)
{
    switch (code) {
    case EISDIR:
        return kindProblem(FilePlace::Kind::Folder);
    // A link put in its place since it was looked at, or a pipe that no one reads.
    case ELOOP:
    case ENXIO:
    case ENODEV:
        return kindProblem(FilePlace::Kind::Other);
    case ENOENT:
        return QStringLiteral("sie ist nicht mehr vorhanden");
    default:
        return reasonFor(code, QStringLiteral("sie lässt sich nicht öffnen"));
    }
}

QString failureProblem(const WriteFailure &failure)
{
    using Step = WriteFailure::Step;
    switch (failure.step) {
    case Step::None:
        break;
    case Step::Stands:
        return failure.code == EISDIR   ? kindProblem(FilePlace::Kind::Folder)
               : failure.code == ENOENT ? QStringLiteral("sie ist nicht mehr vorhanden")
                                        : kindProblem(FilePlace::Kind::Other);
    case Step::Create:
        return reasonFor(failure.code, QStringLiteral("sie lässt sich nicht anlegen"));
    case Step::Write:
    case Step::Close:
    case Step::Cut:
        return reasonFor(failure.code, QStringLiteral("Schreibfehler"));
    case Step::Sync:
        return reasonFor(failure.code,
                         QStringLiteral("Schreibfehler (%1)").arg(qt_error_string(failure.code)));
    case Step::Rename:
        return QStringLiteral("die alte Fassung lässt sich nicht ersetzen");
    }
    return {};
}

// Where O_PATH is known (Linux), a folder is opened to find names in it without the right to
// read it, and a link is opened itself, so that its owner and its target are read from the same
// link. Elsewhere a folder must be readable, and a link swapped between the two looks at it
// cannot be told apart.
#ifdef O_PATH
constexpr int lookFlags = O_PATH | O_NOFOLLOW | O_CLOEXEC;
constexpr int folderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif

// What stands at `name` in `folder`, not followed when it is a link: its status, and for a
// folder its handle, for a link where it leads.
struct Entry {
    int error = 0;
    struct stat status {};
    Handle folder;
    QByteArray target;
};

Entry lookAt(int folder, const QByteArray &name)
{
    Entry entry;
#ifdef O_PATH
    Handle handle(::openat(folder, name.constData(), lookFlags, 0));
    if (!handle.isOpen() || ::fstat(handle.value(), &entry.status) != 0) {
        entry.error = errno;
        return entry;
    }
#else
    if (::fstatat(folder, name.constData(), &entry.status, AT_SYMLINK_NOFOLLOW) != 0) {
        entry.error = errno;
        return entry;
    }
#endif
    if (S_ISLNK(entry.status.st_mode)) {
        std::array<char, PATH_MAX> bytes{};
#ifdef O_PATH
        const ssize_t size = ::readlinkat(handle.value(), "", bytes.data(), bytes.size());
#else
        const ssize_t size = ::readlinkat(folder, name.constData(), bytes.data(), bytes.size());
#endif
        if (size <= 0 || std::size_t(size) >= bytes.size()) {
            entry.error = size < 0 ? errno : ENAMETOOLONG;
            return entry;
        }
        entry.target = QByteArray(bytes.data(), size);
    } else if (S_ISDIR(entry.status.st_mode)) {
#ifdef O_PATH
        entry.folder = std::move(handle);
#else
        entry.folder = Handle(::openat(folder, name.constData(), folderFlags | O_NOFOLLOW, 0));
        struct stat opened {};
        if (!entry.folder.isOpen() || ::fstat(entry.folder.value(), &opened) != 0 ||
            opened.st_ino != entry.status.st_ino || opened.st_dev != entry.status.st_dev) {
            entry.error = entry.folder.isOpen() ? EAGAIN : errno;
        }
#endif
    }
    return entry;
}

// One name of the way still to go.
struct Step {
    QByteArray name;
    // The owner of the link whose target it comes from; -1: a name of the path itself.
    long long linkOwner = -1;
};

// Puts the names of `path` before those still to go.
void goFirst(std::deque<Step> &steps, const QByteArray &path, long long linkOwner)
{
    const QList<QByteArray> names = path.split('/');
    for (auto name = names.crbegin(); name != names.crend(); ++name) {
        if (!name->isEmpty() && *name != ".") {
            steps.push_front({*name, linkOwner});
        }
    }
}

} // namespace

Handle::Handle(const Handle &other)
    : m_value(other.isOpen() ? ::fcntl(other.m_value, F_DUPFD_CLOEXEC, 0) : -1)
{}

Handle::~Handle()
{
    if (isOpen()) {
        ::close(m_value);
    }
}

FilePlace findPlace(const QString &path, bool makeFolders)
{
    FilePlace place;
    const QByteArray bytes = QFile::encodeName(path);
    std::deque<Step> steps;
    goFirst(steps, bytes, -1);
    Handle folder(::open(bytes.startsWith('/') ? "/" : ".", folderFlags));
    const auto stop = [&](FilePlace::Kind kind, const QByteArray &name, int error) {
        place.kind = kind;
        place.error = error;
        place.folder = std::move(folder);
        place.name = name;
        return std::move(place);
    };
    if (steps.empty() || !folder.isOpen()) {
        return stop(FilePlace::Kind::NoWay, {}, steps.empty() ? EISDIR : errno);
    }
    const uid_t user = ::geteuid();
    // As many links as Linux follows before it gives up with ELOOP.
    int links = 0;
    while (!steps.empty()) {
        const Step step = steps.front();
        steps.pop_front();
        const bool last = steps.empty();
        const bool inALinksTarget = step.linkOwner >= 0;
        if (inALinksTarget) {
            place.whereALinkLeads = true;
            place.ownLink = step.linkOwner == user;
        }
        Entry entry = lookAt(folder.value(), step.name);
        if (entry.error == ENOENT && !last && makeFolders && !inALinksTarget &&
            place.foreign == FilePlace::Foreign::None) {
            if (::mkdirat(folder.value(), step.name.constData(), 0777) != 0 && errno != EEXIST) {
                return stop(FilePlace::Kind::NoWay, step.name, errno);
            }
            entry = lookAt(folder.value(), step.name);
        }
        if (entry.error != 0) {
            const bool nothing = last && entry.error == ENOENT;
            return stop(nothing ? FilePlace::Kind::Nothing : FilePlace::Kind::NoWay, step.name,
                        entry.error);
        }
        place.whereALinkLeads = false;
        place.ownLink = false;
        const mode_t mode = entry.status.st_mode;
        if (S_ISLNK(mode)) {
            if (++links > 40) {
                return stop(last ? FilePlace::Kind::Other : FilePlace::Kind::NoWay, step.name,
                            ELOOP);
            }
            const uid_t owner = entry.status.st_uid;
            if (owner != user && owner != 0 && place.foreign == FilePlace::Foreign::None) {
                place.foreign = last ? FilePlace::Foreign::InPlace : FilePlace::Foreign::OnTheWay;
            }
            if (entry.target.startsWith('/')) {
                folder = Handle(::open("/", folderFlags));
            }
            goFirst(steps, entry.target, owner);
            if (steps.empty()) {
                // A link to "/" or "." in the file's place.
                return stop(FilePlace::Kind::Folder, ".", 0);
            }
            continue;
        }
        if (S_ISDIR(mode) && !last) {
            folder = std::move(entry.folder);
            continue;
        }
        if (!last) {
            return stop(FilePlace::Kind::NoWay, step.name, ENOTDIR);
        }
        return stop(S_ISDIR(mode)   ? FilePlace::Kind::Folder
                    : S_ISREG(mode) ? FilePlace::Kind::Regular
                                    : FilePlace::Kind::Other,
                    step.name, 0);
    }
    return stop(FilePlace::Kind::NoWay, {}, ENOENT);
}

FileStart readStart(const FilePlace &place, qint64 maxBytes)
{
    // Not blocking, so that a pipe put in its place since it was looked at is opened and refused.
    const Handle file(::openat(place.folder.value(), place.name.constData(),
                               O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0));
    if (!file.isOpen()) {
        return {{}, openProblem(errno)};
    }
    struct stat status {};
    if (::fstat(file.value(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return {{},
                kindProblem(S_ISDIR(status.st_mode) ? FilePlace::Kind::Folder
                                                    : FilePlace::Kind::Other)};
    }
    QByteArray bytes(maxBytes, Qt::Uninitialized);
    qint64 size = 0;
    while (size < maxBytes) {
        const ssize_t got = ::read(file.value(), bytes.data() + size, std::size_t(maxBytes - size));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return {{}, QStringLiteral("Lesefehler")};
        }
        if (got == 0) {
            break;
        }
        size += got;
    }
    bytes.truncate(size);
    return {bytes, {}};
}

WritableFile openToWrite(const FilePlace &place)
{
    WritableFile file;
    // Opening a pipe that no one reads fails at once; a device is refused on its handle.
    file.handle = Handle(::openat(place.folder.value(), place.name.constData(),
                                  O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0));
    if (!file.handle.isOpen()) {
        file.problem = openProblem(errno);
        return file;
    }
    struct stat status {};
    if (::fstat(file.handle.value(), &status) != 0 || !S_ISREG(status.st_mode)) {
        file.handle = Handle();
        file.problem = kindProblem(FilePlace::Kind::Other);
        return file;
    }
    file.ofUserOrSuperuser = status.st_uid == ::geteuid() || status.st_uid == 0;
    return file;
}

bool takesNewFiles(const FilePlace &place)
{
    return ::faccessat(place.folder.value(), ".", W_OK, AT_EACCESS) == 0;
}

QString replaceContent(const FilePlace &place, const Handle &oldFile, const QByteArray &content)
{
    const QByteArray temporary = temporaryName(place.name);
    return failureProblem(replaceAt(place.folder.value(), place.name.constData(),
                                    temporary.constData(), oldFile.value(), content.constData(),
                                    std::size_t(content.size())));
}

QString writeOver(const FilePlace &place, const Handle &file, const QByteArray &content)
{
    return failureProblem(writeOverAt(place.folder.value(), place.name.constData(), file.value(),
                                      content.constData(), std::size_t(content.size())));
}

QString writeProblem(const QString &systemText)
{
    // Qt keeps only the text that qt_error_string made of the system's error code; the same
    // function gives the same text for the code again.
    // Qt 6.4: QFileDevice hands out that text and no error code; the full-disk test shows if a
    // later Qt words it otherwise.
    for (const Reason &reason : reasons) {
        if (systemText == qt_error_string(reason.code)) {
            return QString::fromUtf8(reason.text);
        }
    }
    return {};
}
