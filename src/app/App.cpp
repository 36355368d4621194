#include "app/App.h"

#include <QIcon>

App::App(int &argc, char **argv) : QApplication(argc, argv)
{
    // High-density screens are always on in Qt 6, and the palette follows the system's light or
    // dark appearance by itself; what is left is naming the program for the desktop.
    setApplicationName(QStringLiteral("rurozedi"));
    setApplicationVersion(QStringLiteral("1.0.0"));
    setDesktopFileName(QStringLiteral("rurozedi"));
    // The installed icon, for desktops that do not take it from the desktop entry.
    setWindowIcon(QIcon::fromTheme(QStringLiteral("rurozedi")));
}
