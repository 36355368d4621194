#include "app/QtPlatform.h"

#include "app/EmergencySave.h"
#include "app/EndSignals.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace {

QMainWindow *mainWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<QMainWindow *>(widget)) {
            return window;
        }
    }
    return nullptr;
}

// Message boxes belong to the main window. One that comes while the window opens shows the
// window first, so the message stands over the day it speaks of.
QWidget *messageParent()
{
    if (QWidget *active = QApplication::activeModalWidget()) {
        return active;
    }
    QMainWindow *window = mainWindow();
    if (window != nullptr && !window->isVisible()) {
        window->show();
    }
    return window;
}

} // namespace

void QtPlatform::beep()
{
    QApplication::beep();
}

void QtPlatform::messageBox(const QString &text)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Rurozedi"), text, QMessageBox::Ok,
                    messageParent());
    box.setAccessibleName(text);
    box.exec();
}

void QtPlatform::showModal(QDialog &dialog)
{
    dialog.exec();
}

void QtPlatform::quit(int exitCode)
{
    if (m_quitRequested) {
        return;
    }
    m_quitRequested = true;
    m_exitCode = exitCode;
    // Runs once the current handler has returned, or as soon as the event loop starts. Closing
    // the windows first gives the main window its close handler.
    QTimer::singleShot(0, qApp, [exitCode] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible()) {
                widget->close();
            }
        }
        QCoreApplication::exit(exitCode);
    });
}

QDate QtPlatform::today()
{
    return QDate::currentDate();
}

double QtPlatform::screenScaleFactor()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->devicePixelRatio() : 1.0;
}

bool QtPlatform::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

QString QtPlatform::executablePath()
{
    return QCoreApplication::applicationFilePath();
}

QtPlatform::QtPlatform() = default;
QtPlatform::~QtPlatform() = default;

EndSignals &QtPlatform::endSignals()
{
    if (!m_endSignals) {
        m_endSignals = listenForEndSignals();
    }
    return *m_endSignals;
}

void QtPlatform::keepEmergencySave(const QString &path, const QByteArray &line)
{
    EmergencySave::keep(path, line);
}

void QtPlatform::announce(const QString &text)
{
    m_announcer.announce(mainWindow(), text);
}
