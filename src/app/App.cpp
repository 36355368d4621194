#include "app/App.h"

#include "core/Version.h"
#include "system/QtGerman.h"

#include <QEvent>
#include <QIcon>
#include <QTimer>

namespace {

// Gives the program its icon once the first window has been painted: looking the icon up in the
// icon theme reads the theme's index and many folders, a tenth of the start-up time, which would
// otherwise hold up the first picture of the window.
class IconAfterFirstPaint final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, qApp, [] {
                QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("rurozedi")));
            });
        }
        return false;
    }
};

} // namespace

App::App(int &argc, char **argv) : QApplication(argc, argv)
{
    // High-density screens are always on in Qt 6, and the palette follows the system's light or
    // dark appearance by itself; what is left is naming the program for the desktop.
    setApplicationName(QStringLiteral("rurozedi"));
    setApplicationVersion(QStringLiteral(RUROZEDI_VERSION));
    setDesktopFileName(QStringLiteral("rurozedi"));
    // Before any window is built: key names in tool tips are made when the window is. Without
    // the translation Qt's own texts stay English, and the program works as before.
    installQtGerman(qtTranslationsFolder());
    // The installed icon, for desktops that do not take it from the desktop entry.
    installEventFilter(new IconAfterFirstPaint(this));
}
