#pragma once

class QWidget;

// For the start-up benchmark's builds only: once `window` has been painted for the first time and
// the picture handed to the window system, prints "painted" on standard output and ends the
// process at once, so that its peak memory is that of the shown window.
void exitAfterFirstPaint(QWidget &window);
