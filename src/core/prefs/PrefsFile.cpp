#include "core/prefs/PrefsFile.h"

#include "core/files/FileError.h"
#include "core/files/SystemFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Far more than any size needs; a first line longer than this is cut here.
constexpr qint64 maxLineBytes = 64 * 1024;

QString shownName(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Why what stands at a path is not read or written, or the failure of `file` there.
QString placeProblem(const FilePlace &place, const QFileDevice &file)
{
    switch (place.kind) {
    case FilePlace::Kind::Folder:
        return QStringLiteral("an ihrer Stelle liegt ein Ordner");
    case FilePlace::Kind::Other:
        return QStringLiteral("an ihrer Stelle liegt keine gewöhnliche Datei");
    case FilePlace::Kind::ForeignLink:
        return QStringLiteral("an ihrer Stelle liegt keine gewöhnliche Datei, sondern ein "
                              "Verweis, der einem anderen Benutzer gehört");
    default:
        return fileProblem(file);
    }
}

[[noreturn]] void throwNotSaved(const QString &path, const QString &problem)
{
    throw FileError(QStringLiteral("Die Einstellungsdatei „%1“ lässt sich nicht speichern: %2.")
                        .arg(shownName(path), problem));
}

// A writable file in a folder the user may not write to, where no new file can be made beside
// it: the new line is written over the old one from the start, and only then is the file cut
// to its length. A write that fails leaves the old bytes, since the line is far shorter than
// the disk block the old line already holds, and a cut that fails leaves the new line first.
void writeOverInPlace(const QString &path, const QString &target, const QByteArray &content)
{
    QFile file(target);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Text | QIODevice::Unbuffered) ||
        file.write(content) != content.size()) {
        throwNotSaved(path, fileProblem(file));
    }
    if (const QString problem = syncToDisk(file); !problem.isEmpty()) {
        throwNotSaved(path, problem);
    }
    if (!file.resize(file.pos())) {
        throwNotSaved(path, fileProblem(file));
    }
}

} // namespace

std::optional<QByteArray> readFirstLine(const QString &path)
{
    const FilePlace place = filePlace(path);
    if (place.kind == FilePlace::Kind::Nothing) {
        return std::nullopt;
    }
    // Only a regular file is opened: a pipe in its place would keep the program from starting.
    QFile file(place.target);
    const bool opened = place.kind == FilePlace::Kind::Regular && file.open(QIODevice::ReadOnly);
    const QByteArray start = opened ? file.read(maxLineBytes) : QByteArray();
    if (!opened || file.error() != QFileDevice::NoError) {
        throw FileError(QStringLiteral("Die Einstellungsdatei „%1“ lässt sich nicht lesen: %2.")
                            .arg(shownName(path), placeProblem(place, file)));
    }
    qsizetype end = 0;
    while (end < start.size() && start[end] != '\r' && start[end] != '\n') {
        ++end;
    }
    return start.left(end);
}

SavePlace savePlaceFor(const QString &path)
{
    const FilePlace place = filePlace(path);
    switch (place.kind) {
    case FilePlace::Kind::Nothing:
        return {path, false};
    case FilePlace::Kind::Regular:
        break;
    default:
        throwNotSaved(path, placeProblem(place, QFile(place.target)));
    }
    const QFileInfo file(place.target);
    if (!file.isWritable()) {
        throwNotSaved(path, QStringLiteral("keine Berechtigung"));
    }
    // A file is saved beside itself and renamed over the old one; where the folder takes no new
    // file, the file itself is written.
    return {place.target, !QFileInfo(file.absolutePath()).isWritable()};
}

void writeLine(const QString &path, const QByteArray &line)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        throw FileError(QStringLiteral("Der Ordner für die Einstellungen „%1“ lässt sich nicht "
                                       "anlegen.")
                            .arg(shownName(folder)));
    }
    const SavePlace place = savePlaceFor(path);
    // Text mode gives the platform's line end for "\n".
    const QByteArray content = line + '\n';
    if (place.inPlace) {
        writeOverInPlace(path, place.target, content);
    } else {
        QSaveFile file(place.target);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
            throwNotSaved(path, fileProblem(file));
        }
        // Every step is asked: a full disk shows only at the flush of the buffered write, and
        // the commit would rename the empty file over the old one all the same.
        const bool written = file.write(content) == content.size() && file.flush();
        if (const QString problem = written ? syncToDisk(file) : fileProblem(file);
            !problem.isEmpty()) {
            file.cancelWriting();
            throwNotSaved(path, problem);
        }
        if (!file.commit()) {
            throwNotSaved(path, fileProblem(file));
        }
    }
    // What the disk gives back is what counts at the next start.
    if (readFirstLine(path) != line) {
        throwNotSaved(
            path, QStringLiteral("danach steht nicht „%1“ darin").arg(QString::fromLatin1(line)));
    }
}
