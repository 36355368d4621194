#include "support/FakePlatform.h"

#include "system/QtPlatform.h"

#include <QDialog>

void FakePlatform::beep()
{
    log << QStringLiteral("beep");
}

void FakePlatform::messageBox(const QString &text)
{
    log << QStringLiteral("message: ") + text;
    if (onMessage) {
        onMessage(text);
    }
}

void FakePlatform::showModal(QDialog &dialog)
{
    log << QStringLiteral("modal: ") + dialog.objectName();
    if (onModal) {
        onModal(dialog);
    }
}

void FakePlatform::quit(int exitCode)
{
    log << QStringLiteral("quit: %1").arg(exitCode);
    quits << exitCode;
    QtPlatform::closeWindowsOnScreen();
}

QDate FakePlatform::today()
{
    const QDate read = todayDate;
    if (todayAfterReading.isValid()) {
        todayDate = todayAfterReading;
    }
    return read;
}

double FakePlatform::screenScaleFactor()
{
    return scale;
}

bool FakePlatform::openUrl(const QUrl &url)
{
    log << QStringLiteral("open: ") + url.toString();
    openedUrls << url;
    return browserOpens;
}

QString FakePlatform::executablePath()
{
    return exePath;
}

QString FakePlatform::preferencesFolder()
{
    return prefsFolder;
}

EndSignals &FakePlatform::endSignals()
{
    return ends;
}

void FakePlatform::keepEmergencySave(const SavePlace &place, const QByteArray &line)
{
    emergency = place;
    emergencyLine = place.isEmpty() ? QByteArray() : line;
}

void FakePlatform::announce(const QString &text)
{
    announcements << text;
}

int FakePlatform::beeps() const
{
    return int(log.count(QStringLiteral("beep")));
}

QStringList FakePlatform::messages() const
{
    QStringList texts;
    for (const QString &entry : log) {
        if (entry.startsWith(QStringLiteral("message: "))) {
            texts << entry.mid(9);
        }
    }
    return texts;
}
