#include "app/Platform.h"
#include "app/Window1.h"
#include "prefs/PrefsFile.h"
#include "prefs/PrefsLine.h"

void Window1::prefs_einlesen()
{
    m_prefsRead = true;
    try {
        if (prefs.isEmpty()) {
            throw FileError(QStringLiteral("Der Ordner für die Einstellungen ist unbekannt."));
        }
        const std::optional<QByteArray> line = ersteZeile(prefs);
        if (const std::optional<qint64> stored = line ? groesseAusZeile(*line) : std::nullopt) {
            Text_Size = *stored;
        } else {
            // Missing, or a first line that is not ours: start over with the standard size.
            Text_Size = standardTextSize;
            schreibeZeile(prefs, zeileFuer(standardTextSize));
        }
    } catch (const FileError &error) {
        // Unreadable, or not to be repaired: the standard size, and the file is left alone.
        m_prefsUnusable = true;
        Text_Size = standardTextSize;
        reportFailure(error.message() +
                      QStringLiteral("\n\nDie Texte werden in der normalen Größe ") +
                      QString::number(standardTextSize) + QStringLiteral(" gezeigt."));
    }
    m_sizeAtStart = Text_Size;
}

void Window1::prefs_sichern()
{
    // A window that ended before its open sequence read the file has no size of the user's.
    if (!m_prefsRead) {
        return;
    }
    // A file that could not be read or repaired at start keeps what it stores and is not
    // reported twice, unless the user chose a size.
    if (m_prefsUnusable && Text_Size == m_sizeAtStart) {
        return;
    }
    const QByteArray line = zeileFuer(Text_Size);
    std::optional<QByteArray> current;
    try {
        current = ersteZeile(prefs);
    } catch (const FileError &) {
        // Unreadable but perhaps writable: the user's choice is saved all the same.
    }
    if (current == line) {
        return;
    }
    schreibeZeile(prefs, line);
}
