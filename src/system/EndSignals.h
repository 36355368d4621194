#pragma once

#include <QObject>
#include <memory>

// Requests from outside to end the program, delivered as endRequested() from the event loop of
// the user-interface thread: on Linux and macOS SIGTERM (a logout through systemd or the session,
// `kill`), SIGHUP (the terminal or session went away) and SIGINT (Ctrl+C in a terminal). The
// receiver ends the program the way "Beenden" does.
//
// The base class asks nothing of the system; listenForEndSignals() gives the platform's source,
// chosen by the build.
class EndSignals : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    // Once for every request that the event loop meets; requests that come faster than that
    // arrive as one. Queued, so that a request also reaches a handler that still shows a
    // message for the one before.
    void endRequested();
};

// Catches the signals from now on, until the returned object is destroyed, which gives them back
// their earlier handling. One listener at a time. A signal that was ignored when the program
// started (nohup, a background job of a shell) stays ignored.
std::unique_ptr<EndSignals> listenForEndSignals();
