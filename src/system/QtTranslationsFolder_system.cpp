// Qt comes with the system (a Linux distribution): its translations lie in Qt's own folder,
// /usr/share/qt6/translations on Debian (package qt6-translations-l10n).

#include "system/QtGerman.h"

#include <QLibraryInfo>

QString qtTranslationsFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}
