#include "app/App.h"
#include "system/EmergencySave.h"
#include "system/QtPlatform.h"
#include "system/WindowSystem.h"
#include "window/Window1.h"

#include <csignal>

int main(int argc, char *argv[])
{
#ifdef SIGPIPE
    // An error output whose reader has gone (`rurozedi 2>&1 | true`, a log service that
    // restarted) must not end the program, and lose the changed size, at Qt's next warning:
    // the write fails instead, and the program goes on. Qt's QProcess ignores it as well, and
    // gives the programs it starts the default back.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    // Everyone who listens to Qt's messages asks before the application object is made: Qt
    // starts no thread of its own before then (QtMessages.h).
    EmergencySave::hookIntoTheEnd();
    WindowSystemStart windowSystem;
    App app(argc, argv);
    windowSystem.started();
    QtPlatform platform;
    Window1 window(platform);
    // A missing data file ends the program before its window is ever shown.
    if (window.ending().ended()) {
        return platform.exitCode();
    }
    window.show();
    return App::exec();
}
