#pragma once

#include "support/FakePlatform.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>

class Window1;

// A throw-away program folder (bin/ and Resources/) and preferences folder for one test, wired
// into a FakePlatform.
class ProgramFolder {
public:
    // With `withSampleData` the shipped sample files are copied into Resources.
    explicit ProgramFolder(bool withSampleData = true);

    QString resources() const;
    QString prefsFile() const;
    // Writes a file into Resources, bytes as given.
    void writeResource(const QString &name, const QByteArray &bytes) const;
    void removeResource(const QString &name) const;
    // Extends or cuts a file in Resources to `size` bytes; the bytes added are zeros that take no
    // room on the disk.
    void resizeResource(const QString &name, qint64 size) const;
    void writePrefs(const QByteArray &bytes) const;
    // As readFile: "(unreadable)" when there is no file to read.
    QByteArray readPrefs() const;

    // The two data file names.
    static QString file2024();
    static QString file2023();

    // A record line in the data file's form: seven fields joined by tabs.
    static QByteArray record(const QByteArray &date,
                             const QByteArray &rest = "Tag\t\tVers\tText\tVers2\tLehre");

    // Opens the main window on the platform's today, as a program that starts afresh.
    std::unique_ptr<Window1> open();

    FakePlatform platform;

private:
    QTemporaryDir m_dir;
};
