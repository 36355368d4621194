#pragma once

#include "app/Window1.h"
#include "support/ProgramFolder.h"

#include <QPushButton>
#include <QTest>
#include <memory>

// What the text-size and preferences tests do to the real window.

// Opens the main window on screen, as the user meets it.
inline std::unique_ptr<Window1> openShown(ProgramFolder &folder)
{
    auto window = folder.open();
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) {
        qWarning("the main window was not exposed");
    }
    return window;
}

// Clicks a button `times` times.
inline void press(QPushButton *button, int times = 1)
{
    for (int i = 0; i < times; ++i) {
        QTest::mouseClick(button, Qt::LeftButton);
    }
}

// Clicks the size buttons by caption, in order: "+", "-" and "0".
inline void pressSizeButtons(Window1 &window, const QString &captions)
{
    for (const QChar caption : captions) {
        press(caption == u'+'   ? window.BevelButton3()
              : caption == u'-' ? window.BevelButton2()
                                : window.BevelButton1());
    }
}
