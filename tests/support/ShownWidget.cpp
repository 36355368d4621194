/*
 * Shows windows and waits for them, clicks buttons, and drains the event queue through QTest.
 */
#include "support/ShownWidget.h"

#include <QPushButton>
#include <QTest>

namespace {

bool show(QWidget &window, bool active)
{
    window.show();
    if (!active) {
        return QTest::qWaitForWindowExposed(&window);
    }
    // Activation is only requested; the wait reports whether it happened.
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

} // namespace

bool showExposed(QWidget &window)
{
    return show(window, false);
}

bool showActive(QWidget &window)
{
    return show(window, true);
}

void press(QPushButton *button, int times)
{
    for (int i = 0; i < times; ++i) {
        QTest::mouseClick(button, Qt::LeftButton);
    }
}

void letEventsRun()
{
    // Posted events go out first; processEvents then handles what they queued.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}
