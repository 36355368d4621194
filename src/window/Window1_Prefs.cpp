#include "core/files/FileError.h"
#include "core/prefs/PrefsFile.h"
#include "core/prefs/PrefsLine.h"
#include "system/Platform.h"
#include "window/Window1.h"

void Window1::readPrefs()
{
    try {
        if (prefs.isEmpty()) {
            throw FileError(QStringLiteral(
                "Es gibt keinen Ordner für die Einstellungen: Der persönliche Ordner ist nicht "
                "angegeben (HOME ist leer oder kein vollständiger Pfad). Eine geänderte "
                "Textgröße wird daher nicht gespeichert."));
        }
        const std::optional<QByteArray> line = readFirstLine(prefs);
        if (const std::optional<qint64> stored = line ? sizeFromLine(*line) : std::nullopt) {
            Text_Size = *stored;
        } else {
            // Missing, or a first line that is not ours: start over with the standard size.
            Text_Size = standardTextSize;
            writeLine(prefs, lineFor(standardTextSize));
        }
    } catch (const FileError &error) {
        // Unreadable, or not to be repaired: the standard size, and the file is left alone.
        Text_Size = standardTextSize;
        tell(error.message() + QStringLiteral("\n\nDie Texte werden in der normalen Größe ") +
             QString::number(standardTextSize) + QStringLiteral(" gezeigt."));
    }
    // Without a preferences folder there is no file to keep a size in.
    if (!prefs.isEmpty()) {
        m_prefsState.stored = Text_Size;
    }
}

void Window1::prefs_sichern()
{
    // Only a size the user chose in this run is written: a file left as it was keeps its bytes
    // whatever form its line has, and one that could not be read keeps what it stores.
    if (const std::optional<QByteArray> line = m_prefsState.lineToSave(Text_Size)) {
        writeLine(prefs, *line);
        m_prefsState.stored = Text_Size;
    }
}

void Window1::prepareEmergencySave()
{
    // The same answers as the save at the end: the same line, and the same files, links and
    // folders accepted or refused; nothing once the end has begun or a save has failed.
    const std::optional<QByteArray> line =
        m_ending.keepsForDyingDisplay() ? m_prefsState.lineToSave(Text_Size) : std::nullopt;
    SavePlace place;
    if (line) {
        try {
            place = savePlaceFor(prefs);
        } catch (const FileError &) {
            // The save at the end refuses it as well, and says why.
        }
    }
    m_platform.keepEmergencySave(place, line.value_or(QByteArray()));
}
