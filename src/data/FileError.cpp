#include "data/FileError.h"

#include <QFileDevice>
#include <QFileInfo>

FileError::FileError(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message)
{}

QString fileProblem(const QFileDevice &file)
{
    const QFileInfo info(file.fileName());
    if (info.isDir()) {
        return QStringLiteral("an ihrer Stelle liegt ein Ordner");
    }
    switch (file.error()) {
    case QFileDevice::PermissionsError:
        return QStringLiteral("keine Berechtigung");
    case QFileDevice::ReadError:
        return QStringLiteral("Lesefehler");
    case QFileDevice::WriteError:
        return QStringLiteral("Schreibfehler, vielleicht ist der Datenträger voll");
    case QFileDevice::ResourceError:
        return QStringLiteral("kein Platz oder zu viele offene Dateien");
    case QFileDevice::OpenError:
        if (!info.exists()) {
            return QStringLiteral("sie ist nicht mehr vorhanden");
        }
        if (!info.isReadable()) {
            return QStringLiteral("keine Berechtigung");
        }
        return QStringLiteral("sie lässt sich nicht öffnen");
    default:
        return QStringLiteral("unbekannter Fehler");
    }
}
