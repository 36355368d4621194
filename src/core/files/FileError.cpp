#include "core/files/FileError.h"

#include "core/files/SystemFile.h"

#include <QCoreApplication>
#include <QFileDevice>
#include <QFileInfo>
#include <QSaveFile>

FileError::FileError(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message)
{}

QString kindProblem(FilePlace::Kind kind)
{
    return kind == FilePlace::Kind::Folder
               ? QStringLiteral("an ihrer Stelle liegt ein Ordner")
               : QStringLiteral("an ihrer Stelle liegt keine gewöhnliche Datei");
}

QByteArray temporaryName(const QByteArray &name)
{
    return name + '.' + QByteArray::number(QCoreApplication::applicationPid()) + ".tmp";
}

QString fileProblem(const QFileDevice &file)
{
    const QFileInfo info(file.fileName());
    if (info.isDir()) {
        return kindProblem(FilePlace::Kind::Folder);
    }
    if (info.exists() && !info.isFile()) {
        return kindProblem(FilePlace::Kind::Other);
    }
    // A file is saved beside itself and then renamed over the old one: the folder must let
    // the user write as well as the file. Qt reports a file it may not replace as a write
    // error, which would send the user looking for a full disk.
    const bool saving = qobject_cast<const QSaveFile *>(&file) != nullptr;
    if (saving &&
        (!QFileInfo(info.absolutePath()).isWritable() || (info.exists() && !info.isWritable()))) {
        return QStringLiteral("keine Berechtigung");
    }
    switch (file.error()) {
    case QFileDevice::ReadError:
        return QStringLiteral("Lesefehler");
    case QFileDevice::WriteError:
    case QFileDevice::ResizeError:
    case QFileDevice::ResourceError:
        if (const QString reason = writeProblem(file.errorString()); !reason.isEmpty()) {
            return reason;
        }
        return file.error() == QFileDevice::ResourceError
                   ? QStringLiteral("kein Platz oder zu viele offene Dateien")
                   : QStringLiteral("Schreibfehler");
    case QFileDevice::RenameError:
        return QStringLiteral("die alte Fassung lässt sich nicht ersetzen");
    case QFileDevice::PermissionsError:
        return QStringLiteral("keine Berechtigung");
    default:
        break;
    }
    if (saving) {
        return QStringLiteral("sie lässt sich nicht anlegen");
    }
    if (!info.exists()) {
        return QStringLiteral("sie ist nicht mehr vorhanden");
    }
    if (!info.isReadable()) {
        return QStringLiteral("keine Berechtigung");
    }
    return QStringLiteral("sie lässt sich nicht öffnen");
}
