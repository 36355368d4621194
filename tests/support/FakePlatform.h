#pragma once

#include "system/EndSignals.h"
#include "system/QtPlatform.h"

#include <QList>
#include <QStringList>
#include <QUrl>
#include <functional>

// The platform double: the real platform, but for what must not reach the desktop or the test
// process. It records beeps, messages, dialogs, quit requests and opened addresses in one log, in
// the order they happened, and answers with the date, scale factor and folders a test sets. A
// message box is built with its real parent and dismissed instead of waited for; quitting closes
// the windows on screen from the event loop, as in the program, and ends no event loop.
class FakePlatform final : public QtPlatform {
public:
    void beep() override;
    void quit(int exitCode) override;
    QDate today() override;
    double screenScaleFactor() override;
    bool openUrl(const QUrl &url) override;
    QString executablePath() override;
    QString preferencesFolder() override;
    EndSignals &endSignals() override;
    void keepEmergencySave(const SavePlace &place, const QByteArray &line) override;
    void announce(const QString &text) override;

    // What happened, e.g. {"beep", "message: Es gibt keine Losung …", "modal: Window2",
    // "quit: 0", "open: https://…"}; a box that would show its text as markup is logged as
    // "message as markup: …".
    QStringList log;
    int beeps() const;
    QStringList messages() const;
    QList<int> quits;
    // What a screen reader was told, in order; kept apart from `log`, which holds what the user
    // is shown and asked.
    QStringList announcements;
    QList<QUrl> openedUrls;

    // Called while a dialog is "shown"; by default the dialog is simply closed.
    std::function<void(QDialog &)> onModal;
    // Called while a message box is "shown", after it was logged.
    std::function<void(const QString &)> onMessage;

    QDate todayDate{2024, 3, 5};
    double scale = 1.0;
    // Whether a browser takes the addresses handed to it.
    bool browserOpens = true;
    // Where the clock stands once it has been read, if valid: midnight passes right after the
    // reading.
    QDate todayAfterReading;
    QString exePath;
    QString prefsFolder;
    // A test asks the program to end with `emit ends.endRequested()`.
    EndSignals ends;
    // What the program keeps for an end without its handlers; no file when nothing.
    SavePlace emergency;
    QByteArray emergencyLine;

protected:
    // Logs the box or dialog, lets the test act while it is "open", and closes it.
    void runModal(QDialog &dialog) override;
    // The test's own event loop is not the program's to end.
    void endEventLoop(int exitCode) override;
};
