#include "core/files/SystemFile.h"

#include <QFileInfo>

// Without the system's error codes at hand, the reasons stay with what QFileDevice::error()
// tells; QSaveFile::commit asks the disk to keep the file.

QString writeProblem(const QString &)
{
    return {};
}

QString syncToDisk(QFileDevice &)
{
    return {};
}

// Who owns a link is not asked here: the links of these systems are made by their owner's
// programs, in folders of the user's own.
FilePlace filePlace(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        return {info.isSymLink() ? FilePlace::Kind::Other : FilePlace::Kind::Nothing, path};
    }
    const QString target = info.isSymLink() ? info.canonicalFilePath() : path;
    if (info.isDir()) {
        return {FilePlace::Kind::Folder, target};
    }
    return {info.isFile() ? FilePlace::Kind::Regular : FilePlace::Kind::Other, target};
}
