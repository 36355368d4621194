#include "app/Window1.h"

#include "app/MenuBar1.h"
#include "app/Platform.h"
#include "data/DataFile.h"
#include "data/FileError.h"
#include "prefs/PrefsLine.h"
#include "ui/Constants.h"
#include "ui/TextLabel.h"
#include "ui/Window2.h"

#include <QCloseEvent>
#include <QDir>
#include <QPushButton>

Window1::Window1(Platform &platform, QWidget *parent) : QMainWindow(parent), m_platform(platform)
{
    Layout();
    CreateControls();
    AddMenuHandlers();
    Event_Open();
}

Window1::~Window1() = default;

void Window1::reportFailure(const QString &message)
{
    m_platform.beep();
    m_platform.messageBox(message);
}

void Window1::connectAction(QPushButton *button, void (Window1::*handler)())
{
    connect(button, &QPushButton::clicked, this,
            [this, handler] { guarded([&] { (this->*handler)(); }); });
}

void Window1::Event_Open()
{
    Jahreszahl = 2024;
    Version()->setText(Rurozedi::versionZeile);
    setWindowTitle(Rurozedi::fensterTitel + QString::number(Jahreszahl));

    try {
        f_info = QDir(resourcesOrdner(m_platform.executablePath()))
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

    const QString heute = Datum_testen();
    // A step that fails is reported and the sequence goes on, so that the window opens on
    // today with a usable size whatever went wrong.
    bool found = false;
    const bool read = guarded([&] { found = Losungsfile_einlesen(heute); });
    if (m_ending) {
        return;
    }
    if (!found && read) {
        m_platform.beep();
        m_platform.messageBox(Rurozedi::keineLosungHeute + u'.');
    }

    if (!guarded([this] { prefs_einlesen(); })) {
        Text_Size = standardTextSize;
    }
    selectToday();
    Textgroesse_anwenden();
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
    sichernUndBeenden();
}

void Window1::sichernUndBeenden()
{
    // A save that failed is reported once; the program ends all the same, as the user asked.
    if (!m_saveFailed) {
        m_saveFailed = !guarded([this] { prefs_sichern(); });
    }
    m_platform.quit(0);
}

void Window1::closeEvent(QCloseEvent *event)
{
    Event_Close();
    event->accept();
}
