#include "system/QtPlatform.h"

#include "system/EmergencySave.h"
#include "system/EndSignals.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>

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

// Ends a local event loop once the window it watches has been put on screen.
class ExposeWatcher final : public QObject {
public:
    explicit ExposeWatcher(QEventLoop &loop) : m_loop(loop) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed()) {
            m_loop.quit();
        }
        return false;
    }

private:
    QEventLoop &m_loop;
};

// Lets the events run until the window system has put a window just shown on screen, for two
// seconds at most. A box names its main window to the window system as it opens, and under
// Wayland a main window that is not yet mapped counts as none: the box would open anywhere, as a
// window of its own. The expose is handled (painted and handed over) before the loop ends.
void waitUntilOnScreen(QWidget *window)
{
    QWindow *handle = window->windowHandle();
    if (handle == nullptr || handle->isExposed()) {
        return;
    }
    QEventLoop loop;
    ExposeWatcher watcher(loop);
    handle->installEventFilter(&watcher);
    QTimer::singleShot(2000, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    handle->removeEventFilter(&watcher);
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
        waitUntilOnScreen(window);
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
    // The text as written: file names that look like markup, and line breaks, shown as they are.
    box.setTextFormat(Qt::PlainText);
    box.setAccessibleName(text);
    runModal(box);
}

void QtPlatform::showModal(QDialog &dialog)
{
    runModal(dialog);
}

void QtPlatform::runModal(QDialog &dialog)
{
    dialog.exec();
}

void QtPlatform::quit(int exitCode)
{
    m_exitCode = exitCode;
    // Runs once the current handler has returned, or as soon as the event loop starts. Every
    // window on screen is closed first, so that the main window gets its close handler.
    QTimer::singleShot(0, &m_quitting, [this, exitCode] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible()) {
                widget->close();
            }
        }
        endEventLoop(exitCode);
    });
}

void QtPlatform::endEventLoop(int exitCode)
{
    QCoreApplication::exit(exitCode);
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

void QtPlatform::keepEmergencySave(const SavePlace &place, const QByteArray &line)
{
    EmergencySave::keep(place, line);
}

void QtPlatform::announce(const QString &text)
{
    m_announcer.announce(mainWindow(), text);
}
