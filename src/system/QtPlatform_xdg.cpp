#include "core/prefs/XdgFolder.h"
#include "system/QtPlatform.h"

#include <QFile>

// Qt 6.4: QStandardPaths takes a relative XDG_CONFIG_HOME relative to the working folder and an
// unset HOME as the root folder; the rules it follows otherwise are the same. Before a later Qt's
// QStandardPaths serves here (QtPlatform_standard.cpp), run the preferences-folder table on it.
QString QtPlatform::preferencesFolder()
{
    return xdgConfigFolder(QFile::decodeName(qgetenv("XDG_CONFIG_HOME")),
                           QFile::decodeName(qgetenv("HOME")));
}
