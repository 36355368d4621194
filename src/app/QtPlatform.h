/*
 * Qt's side of the program's Platform: beeps, message boxes, the clock, screen scale, links and
 * the program's end. quit() only records its first request and exit code, which main() returns
 * when the window ends before it is shown.
 */
#pragma once

#include "app/Platform.h"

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
    void keepEmergencySave(const QString &path, const QByteArray &line) override;

    QtPlatform();
    ~QtPlatform() override;
    QtPlatform(const QtPlatform &) = delete;
    QtPlatform &operator=(const QtPlatform &) = delete;

    bool quitRequested() const { return m_quitRequested; }
    int exitCode() const { return m_exitCode; }

private:
    bool m_quitRequested = false;
    int m_exitCode = 0;
    /* Made on the first call of endSignals() and kept for this object's life, so every caller gets
       the same listener. */
    std::unique_ptr<EndSignals> m_endSignals;
};
