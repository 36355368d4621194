#include "app/WindowSystem.h"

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

const char noWindowSystem[] =
    "rurozedi: Das Programm kann kein Fenster öffnen, weil keine grafische Sitzung (Wayland oder "
    "X11) erreichbar ist oder ihr Qt-Modul fehlt (Pakete qt6-wayland, qt6-qpa-plugins).\n";

void holdBack(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // While the application object is being made, a fatal message is Qt finding no window
    // system it could use, just before it aborts. Its warnings before it name plugins and
    // displays in English: the user gets the one line instead.
    if (type == QtFatalMsg) {
        std::fputs(noWindowSystem, stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    heldMessages.append(
        {type, context.file, context.line, context.function, context.category, text});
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
        const QMessageLogContext context(held.file, held.line, held.function, held.category);
        previousHandler(held.type, context, held.text);
    }
    heldMessages.clear();
}
