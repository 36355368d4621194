#pragma once

#include "support/ShownWidget.h"

#include <QString>
#include <memory>

class FakePlatform;
class ProgramFolder;
class QDate;
class Window1;

// What the window tests do to the main window, the way the user and the clock do it.

// The main window on `folder`, opened on the platform's today and shown as showExposed() and
// showActive() show it; null when it never got there.
std::unique_ptr<Window1> openShown(ProgramFolder &folder);
std::unique_ptr<Window1> openActive(ProgramFolder &folder);

// Clicks the size buttons by caption, in order: "+", "-" and "0".
void pressSizeButtons(Window1 &window, const QString &captions);

// One tick of Timer1, delivered the way the running program gets it.
void tick(Window1 &window);

// The date of a date text, "05.03.2024", for the double's clock.
QDate dateOf(const QString &date);

// One step as the user or the clock takes it: "back", "today" and "forw" click the day buttons,
// "+", "-" and "0" the size buttons, "tick" lets Timer1 fire, "clock=05.03.2024" sets the
// double's clock. False for a step it does not know.
[[nodiscard]] bool takeStep(Window1 &window, FakePlatform &platform, const QString &step);
