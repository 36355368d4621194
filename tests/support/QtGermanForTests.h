#pragma once

// Qt's own texts in German, loaded as the program loads them at start. A test that reads a text
// of Qt's (a key name in a tool tip, a context menu) calls this in initTestCase:
//     QVERIFY2(installQtGermanForTests(), qtGermanMissing);
// True once the translation is installed; repeated calls install it only once.
bool installQtGermanForTests();

inline constexpr const char *qtGermanMissing =
    "Qt's German translation qtbase_de.qm is missing: install qt6-translations-l10n";
