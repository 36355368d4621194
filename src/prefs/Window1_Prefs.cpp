#include "app/Platform.h"
#include "app/Window1.h"
#include "data/FileError.h"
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

void Window1::prefs_sitzungsende(const std::function<bool()> &mayReport)
{
    // Still opening, or an orderly end is saving already: nothing to add.
    if (!m_opened || m_saving || m_saveFailed) {
        return;
    }
    try {
        prefs_sichern();
        // The file holds this size now; a dying display or the end need not write it again.
        m_sizeAtStart = Text_Size;
        notsicherungVorbereiten();
    } catch (const FileError &error) {
        // Reported once, and only when the session manager lets the program speak; the end
        // that follows does not try again and so goes as quickly as the session asks.
        m_saveFailed = true;
        if (mayReport()) {
            reportFailure(error.message());
        }
    }
}

void Window1::notsicherungVorbereiten()
{
    if (m_prefsRead && !prefs.isEmpty() && Text_Size != m_sizeAtStart) {
        m_platform.keepEmergencySave(prefs, zeileFuer(Text_Size));
    } else {
        m_platform.keepEmergencySave({}, {});
    }
}
