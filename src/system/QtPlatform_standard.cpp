/*
 * Takes the preferences folder from Qt's generic writable config location.
 */
#include "system/QtPlatform.h"

#include <QStandardPaths>

QString QtPlatform::preferencesFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}
