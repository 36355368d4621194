#include "app/system/QtPlatform.h"
#include "prefs/XdgFolder.h"

#include <QFile>

// Qt 6.4 takes a relative XDG_CONFIG_HOME relative to the working folder and an unset HOME as
// the root folder; the rules it follows otherwise are the same.
QString QtPlatform::preferencesFolder()
{
    return xdgKonfigOrdner(QFile::decodeName(qgetenv("XDG_CONFIG_HOME")),
                           QFile::decodeName(qgetenv("HOME")));
}
