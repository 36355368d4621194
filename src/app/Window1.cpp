#include "app/Window1.h"

#include "app/MenuBar1.h"
#include "app/Platform.h"
#include "data/DataFile.h"
#include "data/FileError.h"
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
    prefs = QDir(m_platform.preferencesFolder())
                .filePath(QStringLiteral("ruzozade") + QString::number(Jahreszahl) +
                          QStringLiteral(".prefs"));

    const QString heute = Datum_testen();
    bool found = false;
    bool failed = true;
    guarded([&] {
        found = Losungsfile_einlesen(heute);
        failed = false;
    });
    if (m_ending) {
        return;
    }
    if (!found && !failed) {
        m_platform.beep();
        m_platform.messageBox(Rurozedi::keineLosungHeute + u'.');
    }

    prefs_einlesen();
    selectToday();
    Textgroesse_anwenden();
}

Window2 &Window1::window2()
{
    if (!m_window2) {
        m_window2 = std::make_unique<Window2>(m_platform, this);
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
        try {
            prefs_sichern();
        } catch (const FileError &error) {
            m_saveFailed = true;
            reportFailure(error.message());
        }
    }
    m_platform.quit(0);
}

void Window1::closeEvent(QCloseEvent *event)
{
    Event_Close();
    event->accept();
}
