// Qt is shipped with the program (the macOS bundle, the Windows folder): the translation
// travels in the program's own Resources folder, beside the data files.

#include "system/QtGerman.h"

#include <QCoreApplication>
#include <QDir>

QString qtTranslationsFolder()
{
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral("../Resources/translations"));
}
