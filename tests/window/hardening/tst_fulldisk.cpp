// The preferences folder on a real, full filesystem: an 8 KiB tmpfs, filled up to its last
// page, in a mount namespace of this test's own, so that nobody else sees it and it goes away
// with the test. Mounting needs root (CI runs as root); elsewhere the cases are skipped.

#include "support/Files.h"
#include "support/ProgramFolder.h"
#include "support/ShownWindow.h"
#include "window/Window1.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

namespace {

// The full filesystem's mount point; empty when none could be made, and then why.
std::string mountPoint;
std::string noMountBecause;

std::string failed(const char *step)
{
    return std::string(step) + " failed: " + std::strerror(errno);
}

QString mounted(const char *name)
{
    return QDir(QString::fromStdString(mountPoint)).filePath(QString::fromLatin1(name));
}

// Fills the filesystem with one file, so that no further byte finds room.
void fill()
{
    QFile filler(mounted("filler"));
    QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray page(4096, 'x');
    while (filler.write(page) == page.size()) {
    }
    while (filler.write("x", 1) == 1) {
    }
    QFile probe(mounted("probe"));
    QVERIFY(probe.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    QCOMPARE(probe.write("Size=1\n"), qint64(-1));
    probe.close();
    QVERIFY(probe.remove());
}

const QString full = QStringLiteral("der Datenträger ist voll");

} // namespace

class TestFullDisk : public QObject {
    Q_OBJECT
public:
    // Runs before the application object: a process that has started threads may no longer
    // leave its mount namespace.
    static void initMain();

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void failedSaveKeepsTheOldFile_data();
    void failedSaveKeepsTheOldFile();
    void firstStartLeavesNoEmptyFile();
};

void TestFullDisk::initMain()
{
    if (::geteuid() != 0) {
        noMountBecause = "mounting the small full filesystem needs root (CI runs as root)";
        return;
    }
    if (::unshare(CLONE_NEWNS) != 0) {
        noMountBecause = failed("unshare(CLONE_NEWNS)");
        return;
    }
    // Private first, so that the mount below does not reach the namespace the test came from.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        noMountBecause = failed("making the mounts private");
        return;
    }
    std::string folder = QDir::tempPath().toStdString() + "/rurozedi-fulldisk-XXXXXX";
    if (::mkdtemp(folder.data()) == nullptr) {
        noMountBecause = failed("mkdtemp");
        return;
    }
    if (::mount("rurozedi-fulldisk", folder.c_str(), "tmpfs", 0, "size=8k,mode=0755") != 0) {
        noMountBecause = failed("mounting an 8 KiB tmpfs");
        ::rmdir(folder.c_str());
        return;
    }
    mountPoint = folder;
}

void TestFullDisk::initTestCase()
{
    if (mountPoint.empty()) {
        QSKIP(noMountBecause.c_str());
    }
}

void TestFullDisk::init()
{
    QVERIFY(QDir().mkpath(mounted("config")));
}

void TestFullDisk::cleanup()
{
    if (mountPoint.empty()) {
        return;
    }
    const QDir root(QString::fromStdString(mountPoint));
    for (const QFileInfo &entry : root.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        QVERIFY(entry.isDir() ? QDir(entry.filePath()).removeRecursively()
                              : QFile::remove(entry.filePath()));
    }
}

void TestFullDisk::cleanupTestCase()
{
    if (!mountPoint.empty() && ::umount(mountPoint.c_str()) == 0) {
        ::rmdir(mountPoint.c_str());
    }
}

void TestFullDisk::failedSaveKeepsTheOldFile_data()
{
    QTest::addColumn<bool>("secondLink");
    QTest::newRow("one name") << false;
    // As under a snapshot: replacing the file frees none of its blocks.
    QTest::newRow("a second hard link") << true;
}

void TestFullDisk::failedSaveKeepsTheOldFile()
{
    QFETCH(bool, secondLink);
    ProgramFolder folder;
    folder.platform.prefsFolder = mounted("config");
    folder.writePrefs("Size=15\n");
    if (secondLink) {
        QCOMPARE(::link(QFile::encodeName(folder.prefsFile()).constData(),
                        QFile::encodeName(mounted("snapshot.prefs")).constData()),
                 0);
    }
    fill();

    auto window = openShown(folder);
    QVERIFY(window);
    QCOMPARE(window->Text_Size, qint64(15));
    press(window->BevelButton3());
    press(window->PushButton1());

    QCOMPARE(readFile(folder.prefsFile()), QByteArray("Size=15\n"));
    QCOMPARE(QDir(mounted("config")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList({QStringLiteral("ruzozade2024.prefs")}));
    QCOMPARE(folder.platform.log,
             QStringList({QStringLiteral("beep"),
                          QStringLiteral("message: Die Einstellungsdatei „%1“ lässt sich nicht "
                                         "speichern: %2.")
                              .arg(folder.prefsFile(), full),
                          QStringLiteral("quit: 0")}));

    // The next start finds the old size.
    fill();
    folder.platform.log.clear();
    // The program ends before it starts again.
    window.reset();
    window = openShown(folder);
    QVERIFY(window);
    QCOMPARE(window->Text_Size, qint64(15));
    QCOMPARE(folder.platform.log, QStringList());
}

void TestFullDisk::firstStartLeavesNoEmptyFile()
{
    ProgramFolder folder;
    folder.platform.prefsFolder = mounted("config");
    fill();

    auto window = openShown(folder);
    QVERIFY(window);
    QCOMPARE(window->Text_Size, qint64(12));
    QCOMPARE(QDir(mounted("config")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList());
    QCOMPARE(folder.platform.log,
             QStringList({QStringLiteral("beep"),
                          QStringLiteral("message: Die Einstellungsdatei „%1“ lässt sich nicht "
                                         "speichern: %2.\n\nDie Texte werden in der normalen "
                                         "Größe 12 gezeigt.")
                              .arg(folder.prefsFile(), full)}));

    // Nothing changed, nothing more to say or to write.
    window->close();
    QCOMPARE(folder.platform.log.constLast(), QStringLiteral("quit: 0"));
    QCOMPARE(folder.platform.log.size(), 3);
    QVERIFY(!QFileInfo::exists(folder.prefsFile()));
}

QTEST_MAIN(TestFullDisk)
#include "tst_fulldisk.moc"
