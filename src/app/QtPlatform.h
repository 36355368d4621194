#pragma once

#include "app/Platform.h"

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

    bool quitRequested() const { return m_quitRequested; }
    int exitCode() const { return m_exitCode; }

private:
    bool m_quitRequested = false;
    int m_exitCode = 0;
};
