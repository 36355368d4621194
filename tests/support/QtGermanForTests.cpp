/*
 * Installs Qt's German translation once per process through a function-local static.
 */
#include "support/QtGermanForTests.h"

#include "system/QtGerman.h"

bool installQtGermanForTests()
{
    static const bool installed = installQtGerman(qtTranslationsFolder());
    return installed;
}
