// A link swapped into the place of the preferences file, or into the place of its folder, at a
// moment between the program's look at the place and its write: as a user may swap two names
// back and forth (renameat2 with RENAME_EXCHANGE) while the superuser runs the program with
// the user's home, until one swap falls into that moment. FileFaults makes the swap at the chosen
// moment. Whatever the moment, the save writes no file but the one it checked: the file the link
// leads to keeps its bytes, and nothing is left beside it.

#include "FileFaults.h"
#include "support/AsNobody.h"
#include "support/Files.h"
#include "support/ProgramFolder.h"
#include "system/EmergencySave.h"
#include "window/Window1.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class Save { AtTheEnd, DyingDisplay };
enum class Swapped { File, Folder };
enum class Moment { AfterTheLook, BeforeTheRename, BeforeTheWrite, AfterItWasPrepared };

const QString prefsName = QStringLiteral("ruzozade2024.prefs");

} // namespace

class TestSwaps : public QObject {
    Q_OBJECT
private slots:
    void nothingButTheCheckedFileIsWritten_data();
    void nothingButTheCheckedFileIsWritten();
};

void TestSwaps::nothingButTheCheckedFileIsWritten_data()
{
    QTest::addColumn<Save>("save");
    // A writable file in a folder that takes no new file: written in place.
    QTest::addColumn<bool>("inPlace");
    QTest::addColumn<Swapped>("swapped");
    QTest::addColumn<Moment>("moment");
    // What the file that was checked holds afterwards, wherever the swap moved it: the new line,
    // or its old one where the save was refused or replaced the link instead.
    QTest::addColumn<QByteArray>("checked");

    const auto row = [](const char *name, Save save, bool inPlace, Swapped swapped, Moment moment,
                        const char *checked) {
        QTest::newRow(name) << save << inPlace << swapped << moment << QByteArray(checked);
    };
    // The save at the end; the start's repair is the same save.
    row("at the end: the file, after it was looked at", Save::AtTheEnd, false, Swapped::File,
        Moment::AfterTheLook, "Size=16\n");
    row("at the end, in place: the file, after it was looked at", Save::AtTheEnd, true,
        Swapped::File, Moment::AfterTheLook, "Size=16\n");
    row("at the end: the folder, after the file was looked at", Save::AtTheEnd, false,
        Swapped::Folder, Moment::AfterTheLook, "Size=17\n");
    row("at the end: the file, right before the rename", Save::AtTheEnd, false, Swapped::File,
        Moment::BeforeTheRename, "Size=16\n");
    row("at the end, in place: the file, right before the write", Save::AtTheEnd, true,
        Swapped::File, Moment::BeforeTheWrite, "Size=17\n");
    // The save kept for a dying display, prepared when "+" was pressed.
    row("dying display: the folder, after the save was prepared", Save::DyingDisplay, false,
        Swapped::Folder, Moment::AfterItWasPrepared, "Size=17\n");
    row("dying display: the file, right before the rename", Save::DyingDisplay, false,
        Swapped::File, Moment::BeforeTheRename, "Size=16\n");
    row("dying display, in place: the file, after the save was prepared", Save::DyingDisplay, true,
        Swapped::File, Moment::AfterItWasPrepared, "Size=16\n");
    row("dying display, in place: the file, right before the write", Save::DyingDisplay, true,
        Swapped::File, Moment::BeforeTheWrite, "Size=17\n");
}

void TestSwaps::nothingButTheCheckedFileIsWritten()
{
    QFETCH(Save, save);
    QFETCH(bool, inPlace);
    QFETCH(Swapped, swapped);
    QFETCH(Moment, moment);
    QFETCH(QByteArray, checked);

    ProgramFolder folder;
    const QString config = folder.platform.prefsFolder;
    const QString top = QFileInfo(config).path();
    folder.writePrefs("Size=16\n");
    // The file that a link swapped in leads to, in a folder of its own: one that the user who
    // runs the program may write, so that only the save's own rule keeps it.
    const QString elsewhere = QDir(top).filePath(QStringLiteral("elsewhere"));
    const QString other = QDir(elsewhere).filePath(prefsName);
    QVERIFY(QDir().mkpath(elsewhere));
    writeFile(other, "Size=99\n");
    QVERIFY(QFile::setPermissions(other, QFileDevice::Permissions(0x6666)));

    // The link waits beside the place and is exchanged with it in one step.
    const QString place = swapped == Swapped::File ? folder.prefsFile() : config;
    const QString link = QDir(QFileInfo(place).path()).filePath(QStringLiteral("swap"));
    QVERIFY(QFile::link(swapped == Swapped::File ? other : elsewhere, link));

    const QByteArray configBytes = QFile::encodeName(config);
    if (inPlace) {
        // The folder belongs to the user who runs the program, who may not make a file in it;
        // under root that user is nobody.
        AsNobody::openToOthers(top);
        QVERIFY(::geteuid() != 0 ||
                ::chown(configBytes.constData(), AsNobody::id, AsNobody::id) == 0);
        QVERIFY(QFile::setPermissions(folder.prefsFile(), QFileDevice::Permissions(0x6666)));
        QVERIFY(::chmod(configBytes.constData(), 0555) == 0);
    }
    bool swappedIn = false;
    const auto swap = [&] {
        // The owner of a read-only folder lets it take the swap, and takes that right back.
        const bool opened = !inPlace || ::chmod(configBytes.constData(), 0755) == 0;
        swappedIn =
            opened && ::renameat2(AT_FDCWD, QFile::encodeName(place).constData(), AT_FDCWD,
                                  QFile::encodeName(link).constData(), RENAME_EXCHANGE) == 0;
        if (inPlace) {
            ::chmod(configBytes.constData(), 0555);
        }
    };

    {
        AsNobody nobody(inPlace);
        if (!nobody.ok()) {
            QSKIP("running as root, and the switch to the user nobody was refused");
        }
        auto window = folder.open();
        QCOMPARE(window->Text_Size, qint64(16));
        QTest::mouseClick(window->BevelButton3(), Qt::LeftButton);
        switch (moment) {
        case Moment::AfterTheLook:
            FileFaults::afterLookingAt(prefsName, swap);
            break;
        case Moment::BeforeTheRename:
            FileFaults::beforeRenameIn(config, swap);
            break;
        case Moment::BeforeTheWrite:
            FileFaults::beforeWriteIn(config, swap);
            break;
        case Moment::AfterItWasPrepared:
            break;
        }
        if (save == Save::AtTheEnd) {
            window->FileQuit()->trigger();
        } else {
            // What QtPlatform hands on, written as the dying display writes it.
            EmergencySave::keep(folder.platform.emergency, folder.platform.emergencyLine);
            if (moment == Moment::AfterItWasPrepared) {
                swap();
            }
            EmergencySave::writeNow();
        }
        FileFaults::clear();
    }
    QVERIFY(swappedIn);
    QCOMPARE(readFile(other), QByteArray("Size=99\n"));
    QCOMPARE(readFile(swapped == Swapped::File ? link : QDir(link).filePath(prefsName)), checked);
    QCOMPARE(QDir(elsewhere).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{prefsName});
    ::chmod(configBytes.constData(), 0700);
}

QTEST_MAIN(TestSwaps)
#include "tst_swaps.moc"
