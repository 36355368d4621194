// Preferences files the program did not write, or cannot use, met by the real main window on
// 5 March 2024: the window always shows today's entry, at the stored size or at the standard
// size 12 with a message that says why, and what an earlier run stored is never destroyed.

#include "support/AsNobody.h"
#include "support/Files.h"
#include "support/ProgramFolder.h"
#include "system/EmergencySave.h"
#include "widgets/TextArea.h"
#include "widgets/TextLabel.h"
#include "window/Window1.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <limits>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// What stands where the preferences file belongs, or on the way to it.
enum class Place {
    Regular,
    OwnLinkToAFileNotOurs,
    DanglingLink,
    DanglingLinkIntoNoFolder,
    Pipe,
    LinkToAPipe,
    LinkToADevice,
    LinkOfAnotherUser,
    LinkOfTheSuperuser,
    OwnFolderLink,
    FolderLinkOfAnotherUser,
    UnreadableFile,
    ReadOnlyFile,
    ReadOnlyFileInAReadOnlyFolder,
    WritableFileInAReadOnlyFolder,
    WritableFileOfAnotherUserInAReadOnlyFolder,
    Folder,
    FileInPlaceOfTheFolder,
};
enum class End { Quit, DisplayDies };

const QString standardSizeNote = QStringLiteral("\n\nDie Texte werden in der normalen Größe 12 "
                                                "gezeigt.");

QString shownPath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Gives `path` to the user nobody, as a file or link of another user.
bool toNobody(const QString &path)
{
    return ::lchown(QFile::encodeName(path).constData(), AsNobody::id, AsNobody::id) == 0;
}

// Puts `place` where the preferences file belongs; false when this system does not let the test
// make it (a device, or a file or link of another user, without root).
bool makePlace(ProgramFolder &folder, Place place)
{
    const QString config = folder.platform.prefsFolder;
    const QString top = QFileInfo(config).path();
    const QByteArray file = QFile::encodeName(folder.prefsFile());
    const auto linkTo = [&](const char *target) { return ::symlink(target, file) == 0; };
    const auto other = QDir(config).filePath(QStringLiteral("elsewhere.prefs"));
    const bool root = ::geteuid() == 0;
    // The preferences folder as a link to `target`, as $XDG_CONFIG_HOME may be.
    const auto configLink = [&](const QString &target) {
        folder.platform.prefsFolder = QDir(top).filePath(QStringLiteral("config-link"));
        return QFile::link(target, folder.platform.prefsFolder);
    };
    switch (place) {
    case Place::Regular:
        folder.writePrefs("Size=12\n");
        return true;
    case Place::OwnLinkToAFileNotOurs:
        writeFile(other, "not ours\n");
        return linkTo("elsewhere.prefs");
    case Place::DanglingLink:
        return linkTo("elsewhere.prefs");
    case Place::DanglingLinkIntoNoFolder:
        return linkTo("gone/elsewhere.prefs");
    case Place::Pipe:
        return ::mkfifo(file, 0600) == 0;
    case Place::LinkToAPipe:
        return ::mkfifo(QFile::encodeName(other), 0600) == 0 && linkTo("elsewhere.prefs");
    case Place::LinkToADevice:
        // Its own copy of /dev/null, so that nothing outside the test is at stake.
        return ::mknod(QFile::encodeName(QDir(config).filePath(QStringLiteral("device"))),
                       S_IFCHR | 0666, makedev(1, 3)) == 0 &&
               linkTo("device");
    case Place::LinkOfAnotherUser:
        // As a user may place it for a program that the superuser runs with the user's home.
        writeFile(other, "Size=16\n");
        return root && linkTo("elsewhere.prefs") && toNobody(folder.prefsFile());
    case Place::LinkOfTheSuperuser:
        // Set up by an administrator in the folder of the user nobody, to nobody's file.
        writeFile(other, "Size=16\n");
        AsNobody::openToOthers(top);
        return root && toNobody(config) && toNobody(other) && linkTo("elsewhere.prefs");
    case Place::OwnFolderLink:
        folder.writePrefs("Size=12\n");
        return configLink(config);
    case Place::FolderLinkOfAnotherUser: {
        // A folder only the superuser may enter, and the superuser's file in it, whose line the
        // start would repair.
        const QString rootOnly = QDir(top).filePath(QStringLiteral("root-only"));
        writeFile(QDir(config).filePath(QStringLiteral("ruzozade2024.prefs")), "junk\n");
        return root && QFile::rename(config, rootOnly) &&
               QFile::setPermissions(rootOnly,
                                     QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) &&
               configLink(rootOnly) && toNobody(folder.platform.prefsFolder);
    }
    case Place::UnreadableFile:
    case Place::ReadOnlyFile:
    case Place::ReadOnlyFileInAReadOnlyFolder:
    case Place::WritableFileInAReadOnlyFolder: {
        folder.writePrefs("Size=16\n");
        AsNobody::openToOthers(top);
        const bool folderWritable = place == Place::ReadOnlyFile;
        const auto fileMode = place == Place::UnreadableFile                  ? 0x0000
                              : place == Place::WritableFileInAReadOnlyFolder ? 0x6666
                                                                              : 0x4444;
        return QFile::setPermissions(config, folderWritable ? QFileDevice::Permissions(0x7777)
                                                            : QFileDevice::Permissions(0x5555)) &&
               QFile::setPermissions(folder.prefsFile(), QFileDevice::Permissions(fileMode));
    }
    case Place::WritableFileOfAnotherUserInAReadOnlyFolder:
        // Neither the user's who runs the program (nobody) nor the superuser's.
        folder.writePrefs("Size=16\n");
        AsNobody::openToOthers(top);
        return root && ::chown(file.constData(), AsNobody::id - 1, AsNobody::id - 1) == 0 &&
               QFile::setPermissions(folder.prefsFile(), QFileDevice::Permissions(0x6666)) &&
               QFile::setPermissions(config, QFileDevice::Permissions(0x5555));
    case Place::Folder:
        return QDir().mkpath(folder.prefsFile() + QStringLiteral("/inhalt"));
    case Place::FileInPlaceOfTheFolder:
        writeFile(config + QStringLiteral(".file"), "");
        return QDir().rmdir(config) && QFile::rename(config + QStringLiteral(".file"), config);
    }
    return false;
}

QString describe(const QFileInfo &entry)
{
    QString text = entry.fileName();
    if (entry.isSymLink()) {
        text += QStringLiteral(" -> ") + QFileInfo(entry.symLinkTarget()).fileName();
    } else if (entry.isDir()) {
        text += u'/';
    } else if (entry.isFile()) {
        text += QStringLiteral(": ") + QString::fromLatin1(readFile(entry.filePath()));
    } else {
        text += QStringLiteral(": no regular file");
    }
    return text;
}

// What stands in a folder, by name: the links with their targets, the files with their bytes;
// or, where no folder stands, what stands there instead.
QStringList whatStands(const QString &folder)
{
    if (!QFileInfo(folder).isDir()) {
        return {describe(QFileInfo(folder))};
    }
    QStringList found;
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        found << describe(entry);
    }
    return found;
}

} // namespace

class TestBadPrefs : public QObject {
    Q_OBJECT
private slots:
    void strangeContent_data();
    void strangeContent();
    void writeOnlyFileIsSavedButNotConfirmed();
    void onlyARegularFileIsWritten_data();
    void onlyARegularFileIsWritten();
};

void TestBadPrefs::strangeContent_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QByteArray>("after"); // the file after the start

    const QByteArray repaired = "Size=12\n";
    const QByteArray garbage("\x00\xff\xfe\x01\x80Size=16\r\n\x9b", 14);
    QTest::newRow("binary garbage") << garbage << qint64(12) << repaired;
    const QByteArray afterKey("Size=\x00\xff"
                              "16\n",
                              10);
    QTest::newRow("binary garbage after the key") << afterKey << qint64(12) << afterKey;

    const QByteArray mega(1024 * 1024, 'x');
    const QByteArray longTail = "Size=16" + mega + "\nSize=20\n";
    QTest::newRow("1 MB first line after the size") << longTail << qint64(16) << longTail;
    const QByteArray digits = "Size=" + QByteArray(1024 * 1024, '9');
    QTest::newRow("1 MB first line of digits")
        << digits << std::numeric_limits<qint64>::max() << digits;
    QTest::newRow("1 MB first line that is not ours") << mega << qint64(12) << repaired;
}

void TestBadPrefs::strangeContent()
{
    QFETCH(QByteArray, content);
    QFETCH(qint64, size);
    QFETCH(QByteArray, after);

    ProgramFolder folder;
    folder.writePrefs(content);
    auto window = folder.open();

    QCOMPARE(folder.platform.log, QStringList());
    QVERIFY(window->Datum()->text().startsWith(QStringLiteral("Dienstag, 05.03.2024")));
    QCOMPARE(window->Text_Size, size);
    QVERIFY(folder.readPrefs() == after);
}

// A file the user may write but not read: the start cannot read it, and after the save what the
// disk holds cannot be confirmed. Both are told, and the new line is written all the same.
void TestBadPrefs::writeOnlyFileIsSavedButNotConfirmed()
{
    ProgramFolder folder;
    folder.writePrefs("Size=16\n");
    AsNobody::openToOthers(QFileInfo(folder.resources()).path());
    // A folder everyone may write to: the file is replaced, not written in place.
    QVERIFY(QFile::setPermissions(folder.platform.prefsFolder, QFileDevice::Permissions(0x7777)));
    QVERIFY(QFile::setPermissions(folder.prefsFile(),
                                  QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
    const QString notRead =
        QStringLiteral("message: Die Einstellungsdatei „%1“ lässt sich nicht lesen: keine "
                       "Berechtigung.")
            .arg(shownPath(folder.prefsFile()));
    {
        AsNobody nobody;
        if (!nobody.ok()) {
            QSKIP("running as root, and the switch to the user nobody was refused");
        }
        auto window = folder.open();
        QCOMPARE(window->Text_Size, qint64(12));
        QTest::mouseClick(window->BevelButton3(), Qt::LeftButton);
        window->FileQuit()->trigger();
        QCOMPARE(folder.platform.log,
                 QStringList({QStringLiteral("beep"), notRead + standardSizeNote,
                              QStringLiteral("beep"), notRead, QStringLiteral("quit: 0")}));
    }
    QVERIFY(QFile::setPermissions(folder.prefsFile(), QFile::ReadOwner | QFile::WriteOwner));
    QCOMPARE(readFile(folder.prefsFile()), QByteArray("Size=13\n"));
}

void TestBadPrefs::onlyARegularFileIsWritten_data()
{
    QTest::addColumn<Place>("place");
    QTest::addColumn<bool>("asNobody");
    QTest::addColumn<qint64>("size");       // Text_Size after the start
    QTest::addColumn<QString>("atStart");   // what every start says; empty when nothing
    QTest::addColumn<QString>("atTheEnd");  // what "Beenden" says after "+"; empty when nothing
    QTest::addColumn<QStringList>("after"); // what stands in the preferences folder at the end

    // {file} stands for the preferences file, {folder} for its folder.
    const auto notRead = [](const QString &problem) {
        return QStringLiteral("Die Einstellungsdatei „{file}“ lässt sich nicht lesen: ") + problem +
               u'.';
    };
    const auto notSaved = [](const QString &problem) {
        return QStringLiteral("Die Einstellungsdatei „{file}“ lässt sich nicht speichern: ") +
               problem + u'.';
    };
    const QString prefs = QStringLiteral("ruzozade2024.prefs");
    const QString noRegularFile = QStringLiteral("an ihrer Stelle liegt keine gewöhnliche Datei");
    const QString folderInPlace = QStringLiteral("an ihrer Stelle liegt ein Ordner");
    const QString noPermission = QStringLiteral("keine Berechtigung");
    const auto link = [&](const char *target) {
        return prefs + QStringLiteral(" -> ") + QString::fromUtf8(target);
    };
    const auto holding = [&](const char *bytes) {
        return QStringList{prefs + QStringLiteral(": ") + QString::fromUtf8(bytes)};
    };

    QTest::newRow("regular file") << Place::Regular << false << qint64(12) << QString() << QString()
                                  << holding("Size=13\n");
    // Dotfiles kept elsewhere: the link stays, and the file it leads to is repaired and saved,
    // or made where it leads.
    QTest::newRow("own link to a file whose line is not ours")
        << Place::OwnLinkToAFileNotOurs << false << qint64(12) << QString() << QString()
        << QStringList{u"elsewhere.prefs: Size=13\n"_qs, link("elsewhere.prefs")};
    QTest::newRow("own link that leads nowhere: the file is made where it leads")
        << Place::DanglingLink << false << qint64(12) << QString() << QString()
        << QStringList{u"elsewhere.prefs: Size=13\n"_qs, link("elsewhere.prefs")};
    const QString intoNothing =
        notSaved(QStringLiteral("ein Verweis auf dem Weg zu ihr führt ins Leere"));
    QTest::newRow("own link into a folder that does not exist")
        << Place::DanglingLinkIntoNoFolder << false << qint64(12) << intoNothing << intoNothing
        << QStringList{link("elsewhere.prefs")};
    QTest::newRow("pipe") << Place::Pipe << false << qint64(12) << notRead(noRegularFile)
                          << notSaved(noRegularFile)
                          << QStringList{prefs + QStringLiteral(": no regular file")};
    QTest::newRow("link to a pipe")
        << Place::LinkToAPipe << false << qint64(12) << notRead(noRegularFile)
        << notSaved(noRegularFile)
        << QStringList{u"elsewhere.prefs: no regular file"_qs, link("elsewhere.prefs")};
    QTest::newRow("link to a device")
        << Place::LinkToADevice << false << qint64(12) << notRead(noRegularFile)
        << notSaved(noRegularFile) << QStringList{u"device: no regular file"_qs, link("device")};
    // Another user's link is read through, but may lead where only the superuser may write.
    QTest::newRow("link another user placed: read, never written")
        << Place::LinkOfAnotherUser << false << qint64(16) << QString()
        << notSaved(noRegularFile + QStringLiteral(", sondern ein Verweis, der einem anderen "
                                                   "Benutzer gehört"))
        << QStringList{u"elsewhere.prefs: Size=16\n"_qs, link("elsewhere.prefs")};
    QTest::newRow("link the superuser placed: followed")
        << Place::LinkOfTheSuperuser << true << qint64(16) << QString() << QString()
        << QStringList{u"elsewhere.prefs: Size=17\n"_qs, link("elsewhere.prefs")};
    QTest::newRow("preferences folder as an own link: followed")
        << Place::OwnFolderLink << false << qint64(12) << QString() << QString()
        << holding("Size=13\n");
    const QString foreignOnTheWay = notSaved(QStringLiteral(
        "der Weg zu ihr führt über einen Verweis, der einem anderen Benutzer gehört"));
    QTest::newRow("preferences folder as a link of another user: read, never repaired")
        << Place::FolderLinkOfAnotherUser << false << qint64(12) << foreignOnTheWay
        << foreignOnTheWay << holding("junk\n");
    QTest::newRow("unreadable file")
        << Place::UnreadableFile << true << qint64(12) << notRead(noPermission)
        << notSaved(noPermission) << holding("Size=16\n");
    QTest::newRow("read-only file in a folder that takes new files")
        << Place::ReadOnlyFile << true << qint64(16) << QString() << notSaved(noPermission)
        << holding("Size=16\n");
    QTest::newRow("read-only file in a read-only folder")
        << Place::ReadOnlyFileInAReadOnlyFolder << true << qint64(16) << QString()
        << notSaved(noPermission) << holding("Size=16\n");
    // No file can be made beside it, so the file itself is written, in place.
    QTest::newRow("writable file in a read-only folder")
        << Place::WritableFileInAReadOnlyFolder << true << qint64(16) << QString() << QString()
        << holding("Size=17\n");
    // Written in place, it would be written in every other place it has as well.
    QTest::newRow("writable file of another user in a read-only folder")
        << Place::WritableFileOfAnotherUserInAReadOnlyFolder << true << qint64(16) << QString()
        << notSaved(QStringLiteral("sie gehört einem anderen Benutzer")) << holding("Size=16\n");
    QTest::newRow("folder") << Place::Folder << false << qint64(12) << notRead(folderInPlace)
                            << notSaved(folderInPlace) << QStringList{prefs + u'/'};
    const QString noFolder =
        QStringLiteral("Der Ordner für die Einstellungen „{folder}“ lässt sich nicht anlegen.");
    QTest::newRow("a file where the preferences folder should be")
        << Place::FileInPlaceOfTheFolder << false << qint64(12) << noFolder << noFolder
        << QStringList{u"config: "_qs};
}

// Today's entry is shown whatever stands in the file's place, at the stored size or at 12 with a
// message that says why. Quitting unchanged says nothing more and touches nothing. After a press
// of "+", whether "Beenden" ends the program or the display dies (Qt ends the program then, and
// only the save kept for it runs), the same file, link or folder stays.
void TestBadPrefs::onlyARegularFileIsWritten()
{
    QFETCH(Place, place);
    QFETCH(bool, asNobody);
    QFETCH(qint64, size);
    QFETCH(QString, atStart);
    QFETCH(QString, atTheEnd);
    QFETCH(QStringList, after);

    for (const End end : {End::Quit, End::DisplayDies}) {
        ProgramFolder folder;
        if (!makePlace(folder, place)) {
            QSKIP("this system does not let the test make it");
        }
        const auto told = [&](const QString &message) {
            return QStringLiteral("message: ") +
                   QString(message)
                       .replace(u"{file}"_qs, shownPath(folder.prefsFile()))
                       .replace(u"{folder}"_qs, shownPath(folder.platform.prefsFolder));
        };
        QStringList start;
        if (!atStart.isEmpty()) {
            start << QStringLiteral("beep") << told(atStart) + standardSizeNote;
        }
        QStringList expected = start;
        {
            AsNobody nobody(asNobody);
            if (!nobody.ok()) {
                QSKIP("running as root, and the switch to the user nobody was refused");
            }
            auto window = folder.open();
            QVERIFY(window->Datum()->text().startsWith(QStringLiteral("Dienstag, 05.03.2024")));
            QCOMPARE(window->Text_Size, size);
            QCOMPARE(window->Lehrtext()->fontSize(), float(double(size)));
            QCOMPARE(folder.platform.log, expected);
            if (end == End::Quit) {
                const QStringList before = whatStands(folder.platform.prefsFolder);
                QTest::mouseClick(window->PushButton1(), Qt::LeftButton);
                expected << QStringLiteral("quit: 0");
                QCOMPARE(folder.platform.log, expected);
                QCOMPARE(whatStands(folder.platform.prefsFolder), before);

                // The program ends before it starts again.
                window.reset();
                window = folder.open();
                expected << start;
                QTest::mouseClick(window->BevelButton3(), Qt::LeftButton);
                window->FileQuit()->trigger();
                if (!atTheEnd.isEmpty()) {
                    expected << QStringLiteral("beep") << told(atTheEnd);
                }
                expected << QStringLiteral("quit: 0");
            } else {
                QTest::mouseClick(window->BevelButton3(), Qt::LeftButton);
                // What QtPlatform hands on, written as the dying display writes it.
                EmergencySave::keep(folder.platform.emergency, folder.platform.emergencyLine);
                EmergencySave::writeNow();
            }
            QCOMPARE(folder.platform.log, expected);
        }
        // So that what stands there can be read and cleared away without the superuser's rights.
        QFile::setPermissions(folder.platform.prefsFolder, QFileDevice::Permissions(0x7700));
        if (place == Place::UnreadableFile) {
            QFile::setPermissions(folder.prefsFile(), QFileDevice::Permissions(0x6600));
        }
        QCOMPARE(whatStands(folder.platform.prefsFolder), after);
    }
}

QTEST_MAIN(TestBadPrefs)
#include "tst_badprefs.moc"
