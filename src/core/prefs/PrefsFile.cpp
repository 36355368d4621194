#include "core/prefs/PrefsFile.h"

#include "core/files/FileError.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>

namespace {

// Far more than any size needs; a first line longer than this is cut here.
constexpr qint64 maxLineBytes = 64 * 1024;

QString shownName(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

[[noreturn]] void throwNotRead(const QString &path, const QString &problem)
{
    throw FileError(QStringLiteral("Die Einstellungsdatei „%1“ lässt sich nicht lesen: %2.")
                        .arg(shownName(path), problem));
}

[[noreturn]] void throwNotSaved(const QString &path, const QString &problem)
{
    throw FileError(QStringLiteral("Die Einstellungsdatei „%1“ lässt sich nicht speichern: %2.")
                        .arg(shownName(path), problem));
}

SavePlace decide(const QString &path, FilePlace &&place)
{
    // Another user's link may lead anywhere, also where only the superuser may write.
    switch (place.foreign) {
    case FilePlace::Foreign::None:
        break;
    case FilePlace::Foreign::InPlace:
        throwNotSaved(path, kindProblem(FilePlace::Kind::Other) +
                                QStringLiteral(", sondern ein Verweis, der einem anderen "
                                               "Benutzer gehört"));
    case FilePlace::Foreign::OnTheWay:
        throwNotSaved(path, QStringLiteral("der Weg zu ihr führt über einen Verweis, der einem "
                                           "anderen Benutzer gehört"));
    }
    switch (place.kind) {
    case FilePlace::Kind::NoWay:
        if (place.whereALinkLeads) {
            throwNotSaved(path, QStringLiteral("ein Verweis auf dem Weg zu ihr führt ins Leere"));
        }
        return {};
    case FilePlace::Kind::Folder:
    case FilePlace::Kind::Other:
        throwNotSaved(path, kindProblem(place.kind));
    case FilePlace::Kind::Nothing:
        // Dotfiles kept elsewhere: the file is made where the user's own link leads.
        if (place.whereALinkLeads && !place.ownLink) {
            throwNotSaved(path, kindProblem(FilePlace::Kind::Other));
        }
        if (!takesNewFiles(place)) {
            throwNotSaved(path, QStringLiteral("keine Berechtigung"));
        }
        return {path, std::move(place), Handle(), false};
    case FilePlace::Kind::Regular:
        break;
    }
    WritableFile file = openToWrite(place);
    if (!file.problem.isEmpty()) {
        throwNotSaved(path, file.problem);
    }
    // A file is saved beside itself and renamed over the old one; where the folder takes no new
    // file, the file itself is written, and only when it belongs to the user or the superuser:
    // another user's file under this name would be written in all its other places too.
    const bool inPlace = !takesNewFiles(place);
    if (inPlace && !file.ofUserOrSuperuser) {
        throwNotSaved(path, QStringLiteral("sie gehört einem anderen Benutzer"));
    }
    return {path, std::move(place), std::move(file.handle), inPlace};
}

} // namespace

std::optional<QByteArray> readFirstLine(const QString &path)
{
    const FilePlace place = findPlace(path, false);
    switch (place.kind) {
    case FilePlace::Kind::Nothing:
        return std::nullopt;
    case FilePlace::Kind::NoWay:
        // A missing folder holds no file; the folder's other faults show when it is written.
        if (place.error == ENOENT || place.error == ENOTDIR) {
            return std::nullopt;
        }
        throwNotRead(path, place.error == EACCES ? QStringLiteral("keine Berechtigung")
                                                 : QStringLiteral("sie lässt sich nicht öffnen"));
    case FilePlace::Kind::Folder:
    case FilePlace::Kind::Other:
        // Only a regular file is opened: a pipe in its place would keep the program from
        // starting.
        throwNotRead(path, kindProblem(place.kind));
    case FilePlace::Kind::Regular:
        break;
    }
    const FileStart start = readStart(place, maxLineBytes);
    if (!start.problem.isEmpty()) {
        throwNotRead(path, start.problem);
    }
    qsizetype end = 0;
    while (end < start.bytes.size() && start.bytes[end] != '\r' && start.bytes[end] != '\n') {
        ++end;
    }
    return start.bytes.left(end);
}

SavePlace savePlaceFor(const QString &path)
{
    return decide(path, findPlace(path, false));
}

void writeLine(const QString &path, const QByteArray &line)
{
    FilePlace found = findPlace(path, true);
    if (found.kind == FilePlace::Kind::NoWay && found.foreign == FilePlace::Foreign::None &&
        !found.whereALinkLeads) {
        throw FileError(QStringLiteral("Der Ordner für die Einstellungen „%1“ lässt sich nicht "
                                       "anlegen.")
                            .arg(shownName(QFileInfo(path).absolutePath())));
    }
    const SavePlace place = decide(path, std::move(found));
    const QByteArray content = line + '\n';
    if (const QString problem = place.inPlace ? writeOver(place.where, place.file, content)
                                              : replaceContent(place.where, place.file, content);
        !problem.isEmpty()) {
        throwNotSaved(path, problem);
    }
    // What the disk gives back is what counts at the next start.
    if (readFirstLine(path) != line) {
        throwNotSaved(
            path, QStringLiteral("danach steht nicht „%1“ darin").arg(QString::fromLatin1(line)));
    }
}
