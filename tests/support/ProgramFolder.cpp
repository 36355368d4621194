/*
 * Builds a temporary program tree with bin, Resources and config folders, points the double's
 * executable path and preferences folder into it, and can copy the two sample data files in. The
 * resource and preferences helpers resolve names below this tree, so each test writes and reads
 * only its own copies; open() builds the main window on the double.
 */
#include "support/ProgramFolder.h"

#include "support/Files.h"
#include "support/ShownWidget.h"
#include "window/Window1.h"

#include <QDir>
#include <QFile>
#include <QTest>

ProgramFolder::ProgramFolder(bool withSampleData)
{
    QDir root(m_dir.path());
    root.mkpath(QStringLiteral("bin"));
    root.mkpath(QStringLiteral("Resources"));
    root.mkpath(QStringLiteral("config"));
    platform.exePath = root.filePath(QStringLiteral("bin/rurozedi"));
    platform.prefsFolder = root.filePath(QStringLiteral("config"));
    if (withSampleData) {
        for (const QString &name : {file2023(), file2024()}) {
            // Copies from the folder named by RUROZEDI_RESOURCES, keeping each file's name.
            QFile::copy(QStringLiteral(RUROZEDI_RESOURCES "/") + name, resources() + u'/' + name);
        }
    }
}

QString ProgramFolder::resources() const
{
    return QDir(m_dir.path()).filePath(QStringLiteral("Resources"));
}

QString ProgramFolder::prefsFile() const
{
    // The preferences file lives in the folder set as prefsFolder, not in Resources.
    return QDir(platform.prefsFolder).filePath(QStringLiteral("ruzozade2024.prefs"));
}

void ProgramFolder::writeResource(const QString &name, const QByteArray &bytes) const
{
    writeFile(resources() + u'/' + name, bytes);
}

void ProgramFolder::removeResource(const QString &name) const
{
    QFile::remove(resources() + u'/' + name);
}

void ProgramFolder::resizeResource(const QString &name, qint64 size) const
{
    QFile file(resources() + u'/' + name);
    // On failure QVERIFY fails the test with the file's error and returns from here.
    QVERIFY2(file.resize(size), qPrintable(file.errorString()));
}

void ProgramFolder::writePrefs(const QByteArray &bytes) const
{
    writeFile(prefsFile(), bytes);
}

QByteArray ProgramFolder::readPrefs() const
{
    return readFile(prefsFile());
}

QString ProgramFolder::file2024()
{
    return QStringLiteral("Rurozedi Free 2024 TAB MAC.csv");
}

QString ProgramFolder::file2023()
{
    return QStringLiteral("Rurozedi Free 2023 TAB MAC.csv");
}

QByteArray ProgramFolder::record(const QByteArray &date, const QByteArray &rest)
{
    // Only the date and one tab are added; `rest` brings the other fields, so "05.03.2024" gives a
    // line starting "05.03.2024\tTag\t\t".
    return date + '\t' + rest;
}

std::unique_ptr<Window1> ProgramFolder::open()
{
    // What an earlier run asked of the event loop has run: its quit has closed its windows.
    letEventsRun();
    // Each call makes a new window on the same platform, so its log and clock carry over between
    // opens.
    return std::make_unique<Window1>(platform);
}
