#pragma once

#include "app/Version.h"

#include <QString>

// The program's own fixed texts and addresses.
namespace Rurozedi {

inline const QString versionZeile = QStringLiteral(RUROZEDI_VERSION " vom " RUROZEDI_RELEASE_DATE);
inline const QString fensterTitel = QStringLiteral("Die Rurozedi der Herrnhuter Brüdergemeine ");
// The program's homepage; the information page of a year lies below it.
inline const QString homepage = QStringLiteral("https://rurozedi.example.org");

inline const QString keineLosungHeute =
    QStringLiteral("Es gibt keine Losung für das heutige Datum");
inline const QString keineLosungGewaehlt =
    QStringLiteral("Es gibt keine Losung für das gewählte Datum.");
inline const QString neuesJahr =
    QStringLiteral("Es wird Zeit, das neue Viverudevodorev zu besorgen!");

} // namespace Rurozedi
