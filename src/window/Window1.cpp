#include "window/Window1.h"

#include "core/Version.h"
#include "core/calendar/DateText.h"
#include "core/data/DataFile.h"
#include "core/files/FileError.h"
#include "core/prefs/PrefsLine.h"
#include "system/EndSignals.h"
#include "system/Platform.h"
#include "widgets/MenuBar1.h"
#include "widgets/TextLabel.h"
#include "widgets/Window2.h"

#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QSessionManager>
#include <exception>
#include <new>

namespace {

// The version and its release date, as the label Version shows them.
const QString versionLine = QStringLiteral(RUROZEDI_VERSION " vom " RUROZEDI_RELEASE_DATE);
// Followed by the data year.
const QString windowTitlePrefix = QStringLiteral("Die Rurozedi der Herrnhuter Brüdergemeine ");
const QString noEntryForToday = QStringLiteral("Es gibt keine Losung für das heutige Datum.");

} // namespace

Window1::Window1(Platform &platform, QWidget *parent)
    : QMainWindow(parent), m_platform(platform), m_ending([this] { m_platform.quit(0); })
{
    Layout();
    CreateControls();
    AddMenuHandlers();
    AddEndHandlers();
    Event_Open();
}

Window1::~Window1() = default;

std::optional<QString> Window1::failureOf(void (Window1::*step)())
{
    // Nothing may leave a handler into the event loop: what failed becomes a message for the
    // user, and the program goes on with its next event.
    try {
        (this->*step)();
        return std::nullopt;
    } catch (const FileError &error) {
        return error.message();
    } catch (const std::bad_alloc &) {
        return QStringLiteral("Für diesen Schritt reicht der Arbeitsspeicher nicht.");
    } catch (const std::exception &error) {
        return QStringLiteral("Dieser Schritt ist fehlgeschlagen: %1")
            .arg(QString::fromLocal8Bit(error.what()));
    }
}

bool Window1::guarded(void (Window1::*handler)())
{
    const std::optional<QString> failure = failureOf(handler);
    if (failure) {
        tell(*failure);
    }
    return !failure;
}

void Window1::tell(const QString &message, Beep beep)
{
    // Once the program was asked to end it says and shows nothing more: a lookup that found its
    // data file missing has ended it already.
    if (m_ending.ended()) {
        return;
    }
    if (beep == Beep::First) {
        m_platform.beep();
    }
    m_platform.messageBox(message);
}

void Window1::AddEndHandlers()
{
    // Connected before the open sequence, so that a request during a message of the opening
    // ends the program too.
    connect(&m_platform.endSignals(), &EndSignals::endRequested, this, &Window1::Event_EndRequest);
    connect(qApp, &QGuiApplication::commitDataRequest, this, &Window1::Event_CommitData);
}

void Window1::Event_Open()
{
    Jahreszahl = 2024;
    Version()->setText(versionLine);
    setWindowTitle(windowTitlePrefix + QString::number(Jahreszahl));

    try {
        f_info = QDir(resourcesFolder(m_platform.executablePath()))
                     .filePath(QStringLiteral("infos") + QString::number(Jahreszahl) +
                               QStringLiteral(".html"));
    } catch (const FileError &) {
        // No data folder: "Info" falls back to the homepage, and the lookup below tells the
        // user what is missing.
    }
    // Without a preferences folder `prefs` stays empty, and the start-up read says so.
    if (const QString folder = m_platform.preferencesFolder(); !folder.isEmpty()) {
        prefs = QDir(folder).filePath(QStringLiteral("ruzozade") + QString::number(Jahreszahl) +
                                      QStringLiteral(".prefs"));
    }

    // A step that fails is reported and the sequence goes on, so that the window opens on
    // today with a usable size whatever went wrong.
    guarded(&Window1::openOnToday);
    // The data are missing, or the program was asked to end while a message was shown: the
    // preferences stay as they are.
    if (m_ending.ended()) {
        return;
    }

    if (!guarded(&Window1::readPrefs)) {
        Text_Size = standardTextSize;
    }
    selectDay({g_tag, g_monat, g_jahr});
    applyTextSize();
    m_ending.opened();
}

void Window1::openOnToday()
{
    if (!Losungsfile_einlesen(Datum_testen())) {
        tell(noEntryForToday);
    }
}

Window2 &Window1::window2()
{
    if (!m_window2) {
        // It belongs to the main window only once that is on screen.
        m_window2 = std::make_unique<Window2>(m_platform, isVisible() ? this : nullptr);
    }
    return *m_window2;
}

void Window1::Event_Close()
{
    endBy(Ending::Way::CloseBox);
}

void Window1::Event_EndRequest()
{
    endBy(Ending::Way::EndSignal);
}

void Window1::endBy(Ending::Way way, const std::function<bool()> &mayReport)
{
    const Ending::Decision decision = m_ending.comes(way);
    if (decision.save) {
        // The orderly save has its turn: the save kept for a dying display is withdrawn before
        // it starts, so that nothing else writes while it runs or while its failure is shown.
        m_platform.keepEmergencySave({}, {});
        if (const std::optional<QString> failure = failureOf(&Window1::prefs_sichern)) {
            // Reported once, where the session manager lets the program speak; while it is on
            // screen nothing writes, neither another end nor a display that dies meanwhile.
            m_ending.saveFailed();
            if (!mayReport || mayReport()) {
                tell(*failure);
            }
        }
    }
    m_ending.finish(decision);
    if (decision.save) {
        // After the session's save the program goes on: what a dying display must still write.
        prepareEmergencySave();
    }
}

void Window1::Event_CommitData(QSessionManager &manager)
{
    saveForSession([&manager] { return manager.allowsErrorInteraction(); });
}

void Window1::saveForSession(const std::function<bool()> &mayReport)
{
    endBy(Ending::Way::SessionSave, mayReport);
}

void Window1::closeEvent(QCloseEvent *event)
{
    Event_Close();
    event->accept();
}
