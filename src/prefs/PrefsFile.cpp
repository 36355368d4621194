#include "prefs/PrefsFile.h"

#include "data/FileError.h"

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

} // namespace

std::optional<QByteArray> ersteZeile(const QString &path)
{
    QFile file(path);
    if (!QFileInfo::exists(path)) {
        return std::nullopt;
    }
    // Only a regular file is opened: a pipe in its place would keep the program from starting.
    const bool opened = QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly);
    const QByteArray start = opened ? file.read(maxLineBytes) : QByteArray();
    if (!opened || file.error() != QFileDevice::NoError) {
        throw FileError(QStringLiteral("Die Einstellungsdatei „%1“ lässt sich nicht lesen: %2.")
                            .arg(shownName(path), fileProblem(file)));
    }
    qsizetype end = 0;
    while (end < start.size() && start[end] != '\r' && start[end] != '\n') {
        ++end;
    }
    return start.left(end);
}

void schreibeZeile(const QString &path, const QByteArray &line)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        throw FileError(QStringLiteral("Der Ordner für die Einstellungen „%1“ lässt sich nicht "
                                       "anlegen.")
                            .arg(shownName(folder)));
    }
    QSaveFile file(path);
    // A writable file in a folder the user may not write to is written in place.
    file.setDirectWriteFallback(true);
    // Text mode gives the platform's line end for "\n".
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text) || file.write(line + '\n') < 0 ||
        !file.commit()) {
        throw FileError(QStringLiteral("Die Einstellungsdatei „%1“ lässt sich nicht speichern: %2.")
                            .arg(shownName(path), fileProblem(file)));
    }
}
