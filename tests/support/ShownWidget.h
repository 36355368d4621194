#pragma once

class QPushButton;
class QWidget;

// What a widget test does to a window on screen, the way the user does it.

// Puts a window on screen as the user meets it, and waits until it is exposed. False when it
// never was.
[[nodiscard]] bool showExposed(QWidget &window);
// The same, and active, so that its shortcuts and the Return key reach it. False when it never
// became active.
[[nodiscard]] bool showActive(QWidget &window);

// Clicks a button `times` times.
void press(QPushButton *button, int times = 1);

// Lets the event loop run what was posted to it, as the program's loop does once a handler has
// returned: a quit asked for closes the windows on screen then.
void letEventsRun();
