/*
 * Implements the platform double's overrides. Each event the user would see appends a text to
 * `log`, and values the test set are handed back unchanged. beeps() and messages() then count and
 * filter that one log.
 */
#include "support/FakePlatform.h"

#include <QDialog>
#include <QMessageBox>
#include <QTextDocument>

void FakePlatform::beep()
{
    log << QStringLiteral("beep");
}

void FakePlatform::runModal(QDialog &dialog)
{
    if (auto *box = qobject_cast<QMessageBox *>(&dialog)) {
        // As the box shows it: a text that Qt would take for markup is logged apart, and so is
        // no message of the program's.
        const bool asWritten =
            box->textFormat() == Qt::PlainText ||
            (box->textFormat() == Qt::AutoText && !Qt::mightBeRichText(box->text()));
        log << (asWritten ? QStringLiteral("message: ") : QStringLiteral("message as markup: ")) +
                   box->text();
        if (onMessage) {
            onMessage(box->text());
        }
    } else {
        log << QStringLiteral("modal: ") + dialog.objectName();
        if (onModal) {
            onModal(dialog);
        }
    }
    // onModal or onMessage may already have closed it; otherwise it is rejected, as a dismissed
    // dialog.
    if (dialog.isVisible()) {
        dialog.reject();
    }
}

void FakePlatform::quit(int exitCode)
{
    log << QStringLiteral("quit: %1").arg(exitCode);
    quits << exitCode;
    // The base quit still runs; only endEventLoop, overridden below to do nothing, is kept from
    // the test's loop.
    QtPlatform::quit(exitCode);
}

void FakePlatform::endEventLoop(int) {}

QDate FakePlatform::today()
{
    // Read first, then step the clock: with todayAfterReading at 06.03, this call returns 05.03
    // and every later call 06.03.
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
    // An empty place keeps no line, so emergencyLine is empty whenever there is no file.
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
            // 9 is the length of "message: "; markup entries start differently and are left out.
            texts << entry.mid(9);
        }
    }
    return texts;
}
