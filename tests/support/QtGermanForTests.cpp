#include "support/QtGermanForTests.h"

#include "app/QtGerman.h"

bool installQtGermanForTests()
{
    static const bool installed = installQtGerman(qtTranslationsFolder());
    return installed;
}
