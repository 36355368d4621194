#include "system/WindowSystem.h"

#include <QList>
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

QtMessageHandler previousHandler = nullptr;
QList<HeldMessage> heldMessages;

QMessageLogContext contextOf(const HeldMessage &held)
{
    return QMessageLogContext(held.file, held.line, held.function, held.category);
}

const char noWindowSystem[] =
    "rurozedi: Das Programm kann kein Fenster öffnen, weil keine grafische Sitzung (Wayland oder "
    "X11) erreichbar ist oder ihr Qt-Modul fehlt (Pakete qt6-wayland, qt6-qpa-plugins).\n";

void holdBack(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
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
}

} // namespace

WindowSystemStart::WindowSystemStart()
{
    previousHandler = qInstallMessageHandler(holdBack);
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
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage &held : std::as_const(heldMessages)) {
        previousHandler(held.type, contextOf(held), held.text);
    }
    heldMessages.clear();
}
