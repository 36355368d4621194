#pragma once

#include "system/Announcer.h"
#include "system/Platform.h"

#include <QObject>
#include <memory>

// The platform of the real program, on Qt. A test double derives from it and replaces only what
// must not reach the desktop or the test process (the beep, waiting for a box's answer, the
// browser, the clock, the folders, the process's signals and its end), so that message boxes
// get their real parents and quitting takes its real course through the event loop.
class QtPlatform : public Platform {
public:
    void beep() override;
    void messageBox(const QString &text) override;
    void showModal(QDialog &dialog) override;
    void quit(int exitCode) override;
    QDate today() override;
    double screenScaleFactor() override;
    bool openUrl(const QUrl &url) override;
    QString executablePath() override;
    QString preferencesFolder() override;
    EndSignals &endSignals() override;
    void keepEmergencySave(const SavePlace &place, const QByteArray &line) override;
    void announce(const QString &text) override;

    QtPlatform();
    ~QtPlatform() override;
    QtPlatform(const QtPlatform &) = delete;
    QtPlatform &operator=(const QtPlatform &) = delete;

    int exitCode() const { return m_exitCode; }

protected:
    // Runs a message box or dialog that is ready to be shown, and returns once it has closed:
    // QDialog::exec().
    virtual void runModal(QDialog &dialog);
    // The second half of quitting, once the windows on screen are closed: ends the application's
    // event loop with `exitCode`.
    virtual void endEventLoop(int exitCode);

private:
    int m_exitCode = 0;
    // The context of the quit asked for: gone with the platform, and the quit with it.
    QObject m_quitting;
    std::unique_ptr<EndSignals> m_endSignals;
    Announcer m_announcer;
};
