// The save kept for a dying display: what it writes, what it leaves, and the warnings that
// start it.

#include "app/EmergencySave.h"
#include "support/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// Each test works in its own QTemporaryDir, so files written by one test never reach another.
class TestEmergencySave : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void replacesTheWholeFileOnce();
    void keepsThePermissionsAndFollowsALink();
    void aFailedWriteLeavesTheOldFile();
    void startsOnTheDisplayPluginsLastWords_data();
    void startsOnTheDisplayPluginsLastWords();
};

void TestEmergencySave::cleanup()
{
    // QTest runs cleanup after every test function; keeping an empty path and line withdraws any
    // pending save, so a later warning cannot write into a folder from an earlier test.
    EmergencySave::keep({}, {});
}

void TestEmergencySave::replacesTheWholeFileOnce()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ruzozade2024.prefs"));
    writeFile(path, "Size=12\nsecond line\n");

    // The second keep replaces the first, so only "Size=13" is written, with a newline added, and
    // the old second line is gone as well.
    EmergencySave::keep(path, "Size=14");
    EmergencySave::keep(path, "Size=13");
    QVERIFY(EmergencySave::writeNow());
    QCOMPARE(readFile(path), QByteArray("Size=13\n"));
    // Only the preferences file is in the folder afterwards: no temporary or backup file is left
    // beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList(u"ruzozade2024.prefs"_qs));

    // Written once: a second end does not write again.
    writeFile(path, "Size=20\n");
    QVERIFY(!EmergencySave::writeNow());
    QCOMPARE(readFile(path), QByteArray("Size=20\n"));

    // Withdrawn: nothing to write.
    EmergencySave::keep(path, "Size=15");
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
    // The permissions are narrowed to owner read and write, so the later comparison shows the
    // replaced file keeps them rather than taking the defaults.
    QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner));
    QVERIFY(QFile::link(target, link));
    const QFile::Permissions before = QFileInfo(target).permissions();

    EmergencySave::keep(link, "Size=13");
    QVERIFY(EmergencySave::writeNow());
    // The link stays a link, and the new content lands in its target.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(readFile(target), QByteArray("Size=13\n"));
    QCOMPARE(QFileInfo(target).permissions(), before);
}

void TestEmergencySave::aFailedWriteLeavesTheOldFile()
{
    QTemporaryDir dir;
    // A folder in place of the file: the new content cannot be renamed over it.
    const QString path = dir.filePath(QStringLiteral("ruzozade2024.prefs"));
    // Creating a child makes the path a non-empty folder, which a rename cannot replace.
    QVERIFY(QDir().mkpath(path + QStringLiteral("/inside")));
    EmergencySave::keep(path, "Size=13");
    QVERIFY(!EmergencySave::writeNow());
    QVERIFY(QFileInfo(path + QStringLiteral("/inside")).isDir());
    // No stray file is left behind by the failed write.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());

    // A preferences folder that is gone: nothing is created.
    const QString gone = dir.filePath(QStringLiteral("gone/ruzozade2024.prefs"));
    EmergencySave::keep(gone, "Size=13");
    QVERIFY(!EmergencySave::writeNow());
    // Not even the missing parent folder is created.
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("gone"))));
}

void TestEmergencySave::startsOnTheDisplayPluginsLastWords_data()
{
    QTest::addColumn<QString>("warning");
    QTest::addColumn<bool>("written");
    // The first three rows are display-connection messages expected to start the save; the last
    // row shows that another warning leaves the file untouched.
    QTest::newRow("X server gone")
        << u"The X11 connection broke (error 1). Did the X11 server die?"_qs << true;
    QTest::newRow("Wayland compositor gone")
        << u"The Wayland connection broke. Did the Wayland compositor die?"_qs << true;
    QTest::newRow("Wayland protocol error")
        << u"The Wayland connection experienced a fatal error: Protocol error"_qs << true;
    QTest::newRow("any other warning") << u"QXcbConnection: XCB error: 3 (BadWindow)"_qs << false;
}

void TestEmergencySave::startsOnTheDisplayPluginsLastWords()
{
    QFETCH(QString, warning);
    QFETCH(bool, written);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ruzozade2024.prefs"));
    writeFile(path, "Size=12\n");
    EmergencySave::keep(path, "Size=13");

    // The file is read straight after the warning with no wait, so the save must run inside the
    // message handling of this call.
    qWarning("%s", qPrintable(warning));
    QCOMPARE(readFile(path), written ? QByteArray("Size=13\n") : QByteArray("Size=12\n"));
}

QTEST_MAIN(TestEmergencySave)
#include "tst_emergencysave.moc"
