#include "core/files/SystemFile.h"

#include <QFile>
#include <QFileDevice>
#include <array>
#include <cerrno>
#include <climits>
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

QString reasonFor(int code)
{
    for (const Reason &reason : reasons) {
        if (reason.code == code) {
            return QString::fromUtf8(reason.text);
        }
    }
    return {};
}

} // namespace

FilePlace filePlace(const QString &path)
{
    QByteArray current = QFile::encodeName(path);
    // As many links in a row as Linux follows before it gives up with ELOOP.
    for (int links = 0; links <= 40; ++links) {
        struct stat status {};
        if (::lstat(current.constData(), &status) != 0) {
            // Where the path itself cannot be looked at, the folder's own faults (missing, not
            // a folder, no permission) show when the file is written; past a link, it leads
            // nowhere.
            return {links == 0 ? FilePlace::Kind::Nothing : FilePlace::Kind::Other,
                    QFile::decodeName(current)};
        }
        if (!S_ISLNK(status.st_mode)) {
            const FilePlace::Kind kind = S_ISREG(status.st_mode)   ? FilePlace::Kind::Regular
                                         : S_ISDIR(status.st_mode) ? FilePlace::Kind::Folder
                                                                   : FilePlace::Kind::Other;
            return {kind, QFile::decodeName(current)};
        }
        if (status.st_uid != ::geteuid()) {
            return {FilePlace::Kind::ForeignLink, QFile::decodeName(current)};
        }
        std::array<char, PATH_MAX> bytes{};
        const ssize_t size = ::readlink(current.constData(), bytes.data(), bytes.size());
        if (size <= 0 || std::size_t(size) >= bytes.size()) {
            return {FilePlace::Kind::Other, QFile::decodeName(current)};
        }
        QByteArray next(bytes.data(), size);
        if (!next.startsWith('/')) {
            // Relative to the folder that holds the link.
            next.prepend(current.left(current.lastIndexOf('/') + 1));
        }
        current = next;
    }
    return {FilePlace::Kind::Other, QFile::decodeName(current)};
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

QString syncToDisk(QFileDevice &file)
{
    if (::fsync(file.handle()) == 0) {
        return {};
    }
    const int code = errno;
    // A file system that cannot be asked keeps nothing back that could fail later.
    if (code == EINVAL || code == ENOTSUP || code == ENOSYS) {
        return {};
    }
    const QString reason = reasonFor(code);
    return reason.isEmpty() ? QStringLiteral("Schreibfehler (%1)").arg(qt_error_string(code))
                            : reason;
}
