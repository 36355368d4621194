#include "app/App.h"
#include "app/QtPlatform.h"
#include "app/Window1.h"

int main(int argc, char *argv[])
{
    App app(argc, argv);
    QtPlatform platform;
    Window1 window(platform);
    // A missing data file ends the program before its window is ever shown.
    if (platform.quitRequested()) {
        return platform.exitCode();
    }
    window.show();
    return App::exec();
}
