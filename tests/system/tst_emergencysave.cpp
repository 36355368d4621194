// The save kept for a dying display: what it writes, what it leaves, and the warnings that do
// not start it.

#include "support/Files.h"
#include "system/EmergencySave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

namespace {

// As the window keeps it: opened and checked by the same decision as the save at the end.
SavePlace prepared(const QString &path, bool inPlace = false)
{
    SavePlace place = savePlaceFor(path);
    // Where the folder takes no new file; a folder the superuser may always write to cannot
    // show it.
    place.inPlace = inPlace;
    return place;
}

} // namespace

class TestEmergencySave : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void replacesTheWholeFileOnce();
    void keepsThePermissionsAndFollowsALink();
    void writesInPlaceWhereTheFolderTakesNoNewFile();
    void aFailedWriteLeavesTheOldFile();
    void anyOtherWarningOfQtLeavesTheFile();
};

// As the program does before its application object is made; the one other thread here,
// QtTest's watchdog, says nothing unless a test hangs.
void TestEmergencySave::initTestCase()
{
    EmergencySave::hookIntoTheEnd();
}

void TestEmergencySave::cleanup()
{
    EmergencySave::keep({}, {});
}

void TestEmergencySave::replacesTheWholeFileOnce()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ruzozade2024.prefs"));
    writeFile(path, "Size=12\nsecond line\n");

    EmergencySave::keep(prepared(path), "Size=14");
    EmergencySave::keep(prepared(path), "Size=13");
    QVERIFY(EmergencySave::writeNow());
    QCOMPARE(readFile(path), QByteArray("Size=13\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList(u"ruzozade2024.prefs"_qs));

    // Written once: a second end does not write again.
    writeFile(path, "Size=20\n");
    QVERIFY(!EmergencySave::writeNow());
    QCOMPARE(readFile(path), QByteArray("Size=20\n"));

    // Withdrawn: nothing to write.
    EmergencySave::keep(prepared(path), "Size=15");
    EmergencySave::keep({}, {});
    QVERIFY(!EmergencySave::writeNow());
    QCOMPARE(readFile(path), QByteArray("Size=20\n"));
}

void TestEmergencySave::keepsThePermissionsAndFollowsALink()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("elsewhere.prefs"));
    const QString link = dir.filePath(QStringLiteral("ruzozade2024.prefs"));
    writeFile(target, "Size=12\n");
    QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner));
    QVERIFY(QFile::link(target, link));
    const QFile::Permissions before = QFileInfo(target).permissions();

    EmergencySave::keep(prepared(link), "Size=13");
    QVERIFY(EmergencySave::writeNow());
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(readFile(target), QByteArray("Size=13\n"));
    QCOMPARE(QFileInfo(target).permissions(), before);
}

void TestEmergencySave::writesInPlaceWhereTheFolderTakesNoNewFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ruzozade2024.prefs"));
    writeFile(path, "Size=12 and more after it\n");
    struct stat before {};
    QVERIFY(::stat(QFile::encodeName(path).constData(), &before) == 0);

    EmergencySave::keep(prepared(path, true), "Size=13");
    QVERIFY(EmergencySave::writeNow());
    QCOMPARE(readFile(path), QByteArray("Size=13\n"));
    struct stat after {};
    QVERIFY(::stat(QFile::encodeName(path).constData(), &after) == 0);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList(u"ruzozade2024.prefs"_qs));
}

// What stands in the file's place when the display dies is no longer what was checked: it stays.
void TestEmergencySave::aFailedWriteLeavesTheOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ruzozade2024.prefs"));
    const QByteArray encoded = QFile::encodeName(path);
    for (const bool inPlace : {false, true}) {
        // A folder: the new content cannot be renamed over it.
        writeFile(path, "Size=12\n");
        EmergencySave::keep(prepared(path, inPlace), "Size=13");
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkpath(path + QStringLiteral("/inside")));
        QVERIFY(!EmergencySave::writeNow());
        QVERIFY(QFileInfo(path + QStringLiteral("/inside")).isDir());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
        QVERIFY(QDir(path).removeRecursively());

        // A pipe.
        writeFile(path, "Size=12\n");
        EmergencySave::keep(prepared(path, inPlace), "Size=13");
        QVERIFY(QFile::remove(path));
        QVERIFY(::mkfifo(encoded.constData(), 0600) == 0);
        QVERIFY(!EmergencySave::writeNow());
        QVERIFY(QFileInfo(path).exists() && !QFileInfo(path).isFile());
        QVERIFY(QFile::remove(path));
    }

    // A preferences folder that is gone: nothing is created.
    const QString gone = dir.filePath(QStringLiteral("gone/ruzozade2024.prefs"));
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("gone"))));
    writeFile(gone, "Size=12\n");
    EmergencySave::keep(prepared(gone), "Size=13");
    QVERIFY(QDir(dir.filePath(QStringLiteral("gone"))).removeRecursively());
    QVERIFY(!EmergencySave::writeNow());
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("gone"))));
}

// The display plugins' own last words start the save: tests/e2e kills the X server and the
// Wayland compositor under the real program, with the user's rules for warnings and without,
// and reads the file. Here a warning Qt gives about anything else leaves the file as it is.
void TestEmergencySave::anyOtherWarningOfQtLeavesTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ruzozade2024.prefs"));
    writeFile(path, "Size=12\n");
    EmergencySave::keep(prepared(path), "Size=13");

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".")));
    QFile unnamed;
    QVERIFY(!unnamed.open(QIODevice::ReadOnly));
    QCOMPARE(readFile(path), QByteArray("Size=12\n"));
}

QTEST_MAIN(TestEmergencySave)
#include "tst_emergencysave.moc"
