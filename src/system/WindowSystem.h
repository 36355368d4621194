#pragma once

// Watches Qt while it connects to the window system: Wayland where a Wayland display is named,
// else X11. Where none can be used (no graphical session, or Qt's plugin for it missing), Qt
// would abort with English messages and exit code 134; instead the program says so in one German
// line on the error output, followed by what Qt said, and ends with exit code 1. Created on the
// main thread before the application object, as QtMessages asks of everyone who listens;
// started() once that exists.
class WindowSystemStart {
public:
    WindowSystemStart();
    WindowSystemStart(const WindowSystemStart &) = delete;
    WindowSystemStart &operator=(const WindowSystemStart &) = delete;
    ~WindowSystemStart();

    // Hands on what Qt said while it connected.
    void started();

private:
    bool m_started = false;
};
