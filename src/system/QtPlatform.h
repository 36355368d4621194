#pragma once

#include "system/Announcer.h"
#include "system/Platform.h"

#include <memory>

class QtPlatform final : public Platform {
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

    // The first half of quitting: every window on screen is closed, so that the main window
    // gets its close handler. The test double quits with it too.
    static void closeWindowsOnScreen();

private:
    int m_exitCode = 0;
    std::unique_ptr<EndSignals> m_endSignals;
    Announcer m_announcer;
};
