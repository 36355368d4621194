#include "data/SystemFile.h"

#include <QFileDevice>
#include <cerrno>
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

QString writeProblem(const QString &systemText)
{
    // Qt keeps only the text that qt_error_string made of the system's error code; the same
    // function gives the same text for the code again.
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
