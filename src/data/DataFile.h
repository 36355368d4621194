#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>
#include <optional>

class QIODevice;

// The name of the data file that serves the year of a date text (its last four characters):
// the data year and the year before it have a file each, every other year has none (empty).
QString datenDateiName(const QString &datum, qint64 jahreszahl);

// The folder "Resources" in the parent of the folder that holds the executable. Throws a
// FileError when the executable has no folder two levels above it.
QString resourcesOrdner(const QString &executablePath);

// Reads `device` from its current position and returns the first line whose date field (the
// text before its first tab) equals `datum`, without its line end. A line ends at CR, LF or
// CR LF. The date field is compared on the raw bytes, so only the matched line is kept.
// Throws a FileError naming `fileName` when reading fails.
// Throws the FileError that says `fileName` cannot be read, with the reason `device` gives.
[[noreturn]] void dateiNichtLesbar(const QIODevice &device, const QString &fileName);

std::optional<QByteArray> findeZeile(QIODevice &device, QByteArrayView datum,
                                     const QString &fileName);
