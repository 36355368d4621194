#include "system/WindowSystem.h"

#include "system/QtMessages.h"

#include <QList>
#include <QMutex>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

// What Qt said while it connected, kept with where it said it.
struct HeldMessage {
    QtMsgType type;
    const char *file;
    int line;
    const char *function;
    const char *category;
    QString text;
};

// Qt may speak on several threads while it connects (Wayland's plugin reads its connection on a
// thread of its own): the lock keeps the list whole and what was held ahead of what follows. A
// basic mutex has nothing to tear down at the end, when Qt may still speak.
QBasicMutex holdLock;
bool holding = false;
QList<HeldMessage> heldMessages;

QMessageLogContext contextOf(const HeldMessage &held)
{
    return QMessageLogContext(held.file, held.line, held.function, held.category);
}

const char noWindowSystem[] =
    "rurozedi: Das Programm kann kein Fenster öffnen, weil keine grafische Sitzung (Wayland oder "
    "X11) erreichbar ist oder ihr Qt-Modul fehlt (Pakete qt6-wayland, qt6-qpa-plugins).\n";

bool holdBack(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    const QMutexLocker locker(&holdLock);
    if (!holding) {
        return false;
    }
    // While the application object is being made, a fatal message is Qt finding no window
    // system it could use, just before it aborts. The user gets the German line first, and then
    // what Qt said, in English, for whoever finds out why: the display it could not reach, the
    // plugin or the library that is missing.
    // Qt 6.4: QGuiApplication says so only with qFatal and then aborts, with no public way to ask
    // first; a later Qt that words or ends it otherwise shows in the end-to-end test.
    heldMessages.append(
        {type, context.file, context.line, context.function, context.category, text});
    if (type == QtFatalMsg) {
        std::fputs(noWindowSystem, stderr);
        for (const HeldMessage &held : std::as_const(heldMessages)) {
            const QString line = qFormatLogMessage(held.type, contextOf(held), held.text);
            std::fputs(line.toLocal8Bit().append('\n').constData(), stderr);
        }
        std::fflush(stderr);
        std::_Exit(1);
    }
    return true;
}

} // namespace

WindowSystemStart::WindowSystemStart()
{
    // Asked once: Qt's messages keep their listeners for the program's life.
    static const bool asked = (QtMessages::intercept(holdBack), true);
    Q_UNUSED(asked);
    const QMutexLocker locker(&holdLock);
    holding = true;
}

WindowSystemStart::~WindowSystemStart()
{
    started();
}

void WindowSystemStart::started()
{
    if (m_started) {
        return;
    }
    m_started = true;
    // Under the lock, so that what another thread says meanwhile comes after what was held.
    const QMutexLocker locker(&holdLock);
    holding = false;
    for (const HeldMessage &held : std::as_const(heldMessages)) {
        QtMessages::show(held.type, contextOf(held), held.text);
    }
    heldMessages.clear();
}
