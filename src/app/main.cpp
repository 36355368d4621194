#include "app/App.h"
#include "app/QtPlatform.h"
#include "app/Window1.h"
#include "app/WindowSystem.h"

#ifdef RUROZEDI_EXIT_AFTER_FIRST_PAINT
#include "FirstPaint.h"
#endif

int main(int argc, char *argv[])
{
    WindowSystemStart windowSystem;
    App app(argc, argv);
    windowSystem.started();
    QtPlatform platform;
    Window1 window(platform);
    // A missing data file ends the program before its window is ever shown.
    if (platform.quitRequested()) {
        return platform.exitCode();
    }
#ifdef RUROZEDI_EXIT_AFTER_FIRST_PAINT
    // The start-up benchmark's build of the program ends once its window has been painted.
    exitAfterFirstPaint(window);
#endif
    window.show();
    return App::exec();
}
