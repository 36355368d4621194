/*
 * Drives the main window for the window tests: it opens the window on a ProgramFolder and shows
 * it, clicks the day and size buttons, fires Timer1 and sets the double's clock. takeStep maps a
 * step text onto one of these, so a test can play a list of steps in order.
 */
#include "support/ShownWindow.h"

#include "support/FakePlatform.h"
#include "support/ProgramFolder.h"
#include "window/Window1.h"

#include <QTest>
#include <QTimer>

namespace {

std::unique_ptr<Window1> open(ProgramFolder &folder, bool active)
{
    auto window = folder.open();
    if (!(active ? showActive(*window) : showExposed(*window))) {
        // A window that never showed is destroyed here, and the caller gets null.
        return nullptr;
    }
    return window;
}

} // namespace

std::unique_ptr<Window1> openShown(ProgramFolder &folder)
{
    return open(folder, false);
}

std::unique_ptr<Window1> openActive(ProgramFolder &folder)
{
    return open(folder, true);
}

void pressSizeButtons(Window1 &window, const QString &captions)
{
    for (const QChar caption : captions) {
        // Any caption other than "+" and "-" presses BevelButton1, not only "0".
        press(caption == u'+'   ? window.BevelButton3()
              : caption == u'-' ? window.BevelButton2()
                                : window.BevelButton1());
    }
}

void tick(Window1 &window)
{
    // Emits timeout on the timer at once, without waiting for its interval.
    QVERIFY(QMetaObject::invokeMethod(window.Timer1(), "timeout"));
}

QDate dateOf(const QString &date)
{
    // A text that is not a real date, such as "31.02.2024", gives an invalid QDate.
    return QDate::fromString(date, QStringLiteral("dd.MM.yyyy"));
}

bool takeStep(Window1 &window, FakePlatform &platform, const QString &step)
{
    if (step == u"back") {
        press(window.go_back());
    } else if (step == u"today") {
        press(window.go_today());
    } else if (step == u"forw") {
        press(window.go_forw());
    } else if (step == u"+" || step == u"-" || step == u"0") {
        pressSizeButtons(window, step);
    } else if (step == u"tick") {
        tick(window);
    } else if (step.startsWith(u"clock=")) {
        // mid(6) skips "clock="; an unreadable date leaves the clock invalid and reports false.
        platform.todayDate = dateOf(step.mid(6));
        return platform.todayDate.isValid();
    } else {
        return false;
    }
    return true;
}
