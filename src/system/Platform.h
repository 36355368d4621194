#pragma once

#include "core/prefs/PrefsFile.h"

#include <QDate>
#include <QString>
#include <QUrl>

class EndSignals;
class QDialog;

// Everything the program asks of the system goes through here: the real program uses
// QtPlatform, the tests a double that records what was asked and answers as told.
class Platform {
public:
    virtual ~Platform() = default;

    virtual void beep() = 0;
    // A modal message box with one text; returns when the user has dismissed it.
    virtual void messageBox(const QString &text) = 0;
    // Shows a dialog modally; returns when it has closed.
    virtual void showModal(QDialog &dialog) = 0;
    // Ends the program with `exitCode` once the running handler has returned; also before the
    // event loop has started. Asked once: the main window's Ending decides when.
    virtual void quit(int exitCode) = 0;
    // Today in local time, from one reading of the clock.
    virtual QDate today() = 0;
    // The main screen's scale factor, asked afresh at every use.
    virtual double screenScaleFactor() = 0;
    // Hands a web address or a file URL to the system's browser, without waiting. False when
    // no browser took it (on Linux: no launcher such as xdg-open was found).
    virtual bool openUrl(const QUrl &url) = 0;
    virtual QString executablePath() = 0;
    // The user's preferences folder ($XDG_CONFIG_HOME or ~/.config on Linux,
    // ~/Library/Preferences on macOS); empty when the system names none.
    virtual QString preferencesFolder() = 0;
    // Requests from outside to end the program (a logout, `kill`, Ctrl+C), from the first call
    // on, as EndSignals::endRequested on the user-interface thread.
    virtual EndSignals &endSignals() = 0;
    // Keeps `line` to be written as the whole content of the file that `place` holds open,
    // should the program be ended without any handler of its own running (the toolkit exits
    // when the display goes away); an empty place withdraws it.
    virtual void keepEmergencySave(const SavePlace &place, const QByteArray &line) = 0;
    // Tells a screen reader, if one is listening, what a command has just changed on the screen
    // and the user did not move the focus to: the new day, the new text size. The focus stays
    // where it is, and what the screen reader said before is interrupted once at most.
    virtual void announce(const QString &text) = 0;
};
