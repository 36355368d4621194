/*
 * Gives a file failure its German message and finds the reason to show with it. fileProblem checks
 * in order what stands at the path, then the error Qt recorded, then the rights on the folder of a
 * file being saved, and last whether any other file still exists and is readable; the first match
 * wins.
 */
#include "data/FileError.h"

#include <QFileDevice>
#include <QFileInfo>
#include <QSaveFile>

// The message is kept as a QString, and the std::runtime_error base holds it converted to UTF-8.
FileError::FileError(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message)
{}

QString fileProblem(const QFileDevice &file)
{
    const QFileInfo info(file.fileName());
    if (info.isDir()) {
        return QStringLiteral("an ihrer Stelle liegt ein Ordner");
    }
    if (info.exists() && !info.isFile()) {
        return QStringLiteral("an ihrer Stelle liegt keine gewöhnliche Datei");
    }
    switch (file.error()) {
    case QFileDevice::ReadError:
        return QStringLiteral("Lesefehler");
    case QFileDevice::WriteError:
        return QStringLiteral("Schreibfehler, vielleicht ist der Datenträger voll");
    case QFileDevice::ResourceError:
        return QStringLiteral("kein Platz oder zu viele offene Dateien");
    case QFileDevice::RenameError:
        return QStringLiteral("die alte Fassung lässt sich nicht ersetzen");
    case QFileDevice::PermissionsError:
        return QStringLiteral("keine Berechtigung");
    default:
        break;
    }
    // A file that is written is saved beside itself first: then the folder decides.
    if (qobject_cast<const QSaveFile *>(&file) != nullptr) {
        const QFileInfo folder(info.absolutePath());
        if (!folder.isWritable() || (info.exists() && !info.isWritable())) {
            return QStringLiteral("keine Berechtigung");
        }
        return QStringLiteral("sie lässt sich nicht anlegen");
    }
    // Only a file that is not a QSaveFile gets here, and only when Qt's error is none of those
    // above.
    if (!info.exists()) {
        return QStringLiteral("sie ist nicht mehr vorhanden");
    }
    if (!info.isReadable()) {
        return QStringLiteral("keine Berechtigung");
    }
    return QStringLiteral("sie lässt sich nicht öffnen");
}
