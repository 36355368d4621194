#pragma once

#include <QString>

// Qt's own texts in German: the text areas' context menu, the buttons of standard dialogs and
// the key names in tool tips ("Strg+Q", "Alt+Links"). The program is German whatever the
// system's language, so the German translation is loaded always.

// The folder that holds Qt's translations for this build: Qt's own folder where Qt comes with
// the system, the program's Resources/translations where Qt is shipped with the program. One
// file per kind of platform defines it.
QString qtTranslationsFolder();

// Loads qtbase_de.qm from `folder` and installs it for the whole program. False when the file
// is missing or unreadable; Qt's texts then stay English and the program works on.
bool installQtGerman(const QString &folder);
