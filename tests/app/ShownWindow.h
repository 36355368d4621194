#pragma once

#include <QTest>
#include <QWidget>

// Shows a window as the user meets it: on screen and active, so that its shortcuts and the
// Return key reach it. False when it never became active.
inline bool showActive(QWidget &window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}
