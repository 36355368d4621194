#include "core/files/FileError.h"
#include "core/files/SystemFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

// Without the system's handles and error codes at hand, a place is its path, looked up again
// when it is read or written, and the reasons stay with what QFileDevice::error() tells. Who
// owns a link is not asked here: the links of these systems are made by their owner's programs,
// in folders of the user's own.

Handle::Handle(const Handle &) {}

Handle::~Handle() = default;

QString writeProblem(const QString &)
{
    return {};
}

FilePlace findPlace(const QString &path, bool makeFolders)
{
    FilePlace place;
    const QFileInfo info(path);
    if (makeFolders) {
        QDir().mkpath(info.absolutePath());
    }
    if (!QFileInfo(info.absolutePath()).isDir()) {
        place.error = ENOENT;
        return place;
    }
    place.name = QFile::encodeName(info.fileName());
    place.target = info.isSymLink() ? info.symLinkTarget() : info.absoluteFilePath();
    const QFileInfo target(place.target);
    if (!target.exists()) {
        place.kind = FilePlace::Kind::Nothing;
        place.whereALinkLeads = place.ownLink = info.isSymLink();
    } else {
        place.kind = target.isDir()    ? FilePlace::Kind::Folder
                     : target.isFile() ? FilePlace::Kind::Regular
                                       : FilePlace::Kind::Other;
    }
    return place;
}

FileStart readStart(const FilePlace &place, qint64 maxBytes)
{
    QFile file(place.target);
    const bool opened = file.open(QIODevice::ReadOnly);
    const QByteArray bytes = opened ? file.read(maxBytes) : QByteArray();
    if (!opened || file.error() != QFileDevice::NoError) {
        return {{}, fileProblem(file)};
    }
    return {bytes, {}};
}

WritableFile openToWrite(const FilePlace &place)
{
    WritableFile file;
    if (!QFileInfo(place.target).isWritable()) {
        file.problem = QStringLiteral("keine Berechtigung");
    }
    return file;
}

bool takesNewFiles(const FilePlace &place)
{
    return QFileInfo(QFileInfo(place.target).absolutePath()).isWritable();
}

QString replaceContent(const FilePlace &place, const Handle &, const QByteArray &content)
{
    // Text mode gives the platform's line end for "\n".
    QSaveFile file(place.target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        return fileProblem(file);
    }
    // Every step is asked: a full disk shows only at the flush of the buffered write, and the
    // commit would rename the empty file over the old one all the same.
    if (file.write(content) != content.size() || !file.flush()) {
        const QString problem = fileProblem(file);
        file.cancelWriting();
        return problem;
    }
    return file.commit() ? QString() : fileProblem(file);
}

QString writeOver(const FilePlace &place, const Handle &, const QByteArray &content)
{
    QFile file(place.target);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Text | QIODevice::Unbuffered) ||
        file.write(content) != content.size() || !file.resize(file.pos())) {
        return fileProblem(file);
    }
    return {};
}
