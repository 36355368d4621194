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

enum class PrefsFault { NoRead, NoWrite, Folder, FolderIsAFile };
// What stands in the preferences file's place.
enum class Place {
    Regular,
    OwnLinkToAFileNotOurs,
    DanglingLink,
    Pipe,
    LinkToAPipe,
    LinkToADevice,
    LinkOfAnotherUser,
    ReadOnlyFile,
    WritableFileInAReadOnlyFolder,
    Folder,
};
enum class End { Quit, DisplayDies };

const QString standardSizeNote = QStringLiteral("\n\nDie Texte werden in der normalen Größe 12 "
                                                "gezeigt.");

QString shownPath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Puts `place` where the preferences file belongs; false when this system does not let the test
// make it (a device without root, a link of another user).
bool makePlace(ProgramFolder &folder, Place place)
{
    const QString config = folder.platform.prefsFolder;
    const QByteArray file = QFile::encodeName(folder.prefsFile());
    const auto linkTo = [&](const char *target) { return ::symlink(target, file) == 0; };
    const auto other = QDir(config).filePath(QStringLiteral("elsewhere.prefs"));
    switch (place) {
    case Place::Regular:
        folder.writePrefs("Size=12\n");
        return true;
    case Place::OwnLinkToAFileNotOurs:
        writeFile(other, "not ours\n");
        return linkTo("elsewhere.prefs");
    case Place::DanglingLink:
        return linkTo("elsewhere.prefs");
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
        return ::geteuid() == 0 && linkTo("elsewhere.prefs") &&
               ::lchown(file, AsNobody::id, AsNobody::id) == 0;
    case Place::ReadOnlyFile:
    case Place::WritableFileInAReadOnlyFolder: {
        folder.writePrefs("Size=16\n");
        AsNobody::openToOthers(QFileInfo(folder.resources()).path());
        const bool readOnly = place == Place::ReadOnlyFile;
        return QFile::setPermissions(config, readOnly ? QFileDevice::Permissions(0x7777)
                                                      : QFileDevice::Permissions(0x5555)) &&
               QFile::setPermissions(folder.prefsFile(), readOnly
                                                             ? QFileDevice::Permissions(0x4444)
                                                             : QFileDevice::Permissions(0x6666));
    }
    case Place::Folder:
        return QDir().mkpath(folder.prefsFile() + QStringLiteral("/inhalt"));
    }
    return false;
}

// What stands in a folder, by name: the links with their targets, the files with their bytes.
QStringList whatStands(const QString &folder)
{
    QStringList found;
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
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
        found << text;
    }
    return found;
}

} // namespace

class TestBadPrefs : public QObject {
    Q_OBJECT
private slots:
    void strangeContent_data();
    void strangeContent();
    void unusableFile_data();
    void unusableFile();
    void pipeInPlaceOfTheFile();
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

void TestBadPrefs::unusableFile_data()
{
    QTest::addColumn<PrefsFault>("fault");
    QTest::addColumn<QString>("readProblem"); // empty when the file reads well
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("saveProblem");

    const QString noPermission = QStringLiteral("keine Berechtigung");
    const QString folderInPlace = QStringLiteral("an ihrer Stelle liegt ein Ordner");
    QTest::newRow("no read permission")
        << PrefsFault::NoRead << noPermission << qint64(12) << noPermission;
    QTest::newRow("no write permission")
        << PrefsFault::NoWrite << QString() << qint64(16) << noPermission;
    QTest::newRow("a folder in its place")
        << PrefsFault::Folder << folderInPlace << qint64(12) << folderInPlace;
    QTest::newRow("a file where the preferences folder should be")
        << PrefsFault::FolderIsAFile << QString() << qint64(12) << QString();
}

void TestBadPrefs::unusableFile()
{
    QFETCH(PrefsFault, fault);
    QFETCH(QString, readProblem);
    QFETCH(qint64, size);
    QFETCH(QString, saveProblem);

    ProgramFolder folder;
    const QString file = shownPath(folder.prefsFile());
    QString openMessage;
    QString saveMessage;
    if (fault == PrefsFault::FolderIsAFile) {
        openMessage = saveMessage =
            QStringLiteral("Der Ordner für die Einstellungen „%1“ lässt sich nicht anlegen.")
                .arg(shownPath(folder.platform.prefsFolder));
    } else {
        if (!readProblem.isEmpty()) {
            openMessage = QStringLiteral("Die Einstellungsdatei „%1“ lässt sich nicht lesen: %2.")
                              .arg(file, readProblem);
        }
        saveMessage = QStringLiteral("Die Einstellungsdatei „%1“ lässt sich nicht speichern: %2.")
                          .arg(file, saveProblem);
    }
    const QString place =
        fault == PrefsFault::FolderIsAFile ? folder.platform.prefsFolder : folder.prefsFile();
    const QByteArray stored = "Size=16\n";
    switch (fault) {
    case PrefsFault::NoRead:
    case PrefsFault::NoWrite:
        folder.writePrefs(stored);
        AsNobody::openToOthers(QFileInfo(folder.resources()).path());
        QVERIFY(QFile::setPermissions(place, fault == PrefsFault::NoRead
                                                 ? QFileDevice::Permissions()
                                                 : QFile::ReadOwner | QFile::ReadGroup |
                                                       QFile::ReadOther));
        break;
    case PrefsFault::Folder:
        QVERIFY(QDir().mkpath(place + QStringLiteral("/inhalt")));
        break;
    case PrefsFault::FolderIsAFile:
        QVERIFY(QDir().rmdir(place));
        QVERIFY(QFile(place).open(QIODevice::WriteOnly));
        break;
    }
    const auto keptAsItWas = [&] {
        if (fault == PrefsFault::Folder) {
            return QFileInfo(place + QStringLiteral("/inhalt")).isDir();
        }
        if (fault == PrefsFault::FolderIsAFile) {
            return QFileInfo(place).isFile() && QFileInfo(place).size() == 0;
        }
        return readFile(place) == stored;
    };

    std::unique_ptr<Window1> window;
    QStringList expected;
    {
        AsNobody nobody(fault == PrefsFault::NoRead || fault == PrefsFault::NoWrite);
        if (!nobody.ok()) {
            QSKIP("running as root, and the switch to the user nobody was refused");
        }
        window = folder.open();
        if (!openMessage.isEmpty()) {
            expected << QStringLiteral("beep")
                     << QStringLiteral("message: ") + openMessage + standardSizeNote;
        }
        // Today's entry is shown whatever the preferences file holds.
        QVERIFY(window->Datum()->text().startsWith(QStringLiteral("Dienstag, 05.03.2024")));
        QCOMPARE(window->Text_Size, size);
        QCOMPARE(window->Lehrtext()->fontSize(), float(double(size)));

        // Quitting without a change of size says nothing more and touches nothing.
        QTest::mouseClick(window->PushButton1(), Qt::LeftButton);
        expected << QStringLiteral("quit: 0");
        QCOMPARE(folder.platform.log, expected);

        // Started again, with a size of the user's: the failed save is told.
        const QStringList start = expected.mid(0, expected.size() - 1);
        window = folder.open();
        QTest::mouseClick(window->BevelButton3(), Qt::LeftButton);
        QTest::mouseClick(window->PushButton1(), Qt::LeftButton);
        expected << start << QStringLiteral("beep") << QStringLiteral("message: ") + saveMessage
                 << QStringLiteral("quit: 0");
        QCOMPARE(folder.platform.log, expected);
    }
    QVERIFY(keptAsItWas());
}

void TestBadPrefs::pipeInPlaceOfTheFile()
{
    ProgramFolder folder;
    QVERIFY(::mkfifo(QFile::encodeName(folder.prefsFile()).constData(), 0600) == 0);

    // Opening a pipe would wait for a writer for ever: the window opens at the standard size.
    auto window = folder.open();
    QCOMPARE(window->Text_Size, qint64(12));
    QCOMPARE(folder.platform.log,
             QStringList({QStringLiteral("beep"),
                          QStringLiteral("message: Die Einstellungsdatei „%1“ lässt sich nicht "
                                         "lesen: an ihrer Stelle liegt keine gewöhnliche Datei.")
                                  .arg(shownPath(folder.prefsFile())) +
                              standardSizeNote}));
    window->close();
    QVERIFY(!QFileInfo(folder.prefsFile()).isFile());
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
    QTest::addColumn<QString>("startProblem"); // what the start says; empty when nothing
    QTest::addColumn<QString>("saveProblem");  // what "Beenden" says; empty when it saves
    QTest::addColumn<QStringList>("after");    // what stands in the folder at the end

    const QString prefs = QStringLiteral("ruzozade2024.prefs");
    const QString noRegularFile = QStringLiteral("an ihrer Stelle liegt keine gewöhnliche Datei");
    const auto link = [&](const char *target) {
        return prefs + QStringLiteral(" -> ") + QString::fromUtf8(target);
    };
    QTest::newRow("regular file") << Place::Regular << false << QString() << QString()
                                  << QStringList{prefs + QStringLiteral(": Size=13\n")};
    // Dotfiles kept elsewhere: the link stays, and the file it leads to is repaired and saved.
    QTest::newRow("own link to a file whose line is not ours")
        << Place::OwnLinkToAFileNotOurs << false << QString() << QString()
        << QStringList{u"elsewhere.prefs: Size=13\n"_qs, link("elsewhere.prefs")};
    QTest::newRow("own link that leads nowhere: the file is made where it leads")
        << Place::DanglingLink << false << QString() << QString()
        << QStringList{u"elsewhere.prefs: Size=13\n"_qs, link("elsewhere.prefs")};
    QTest::newRow("pipe") << Place::Pipe << false << noRegularFile << noRegularFile
                          << QStringList{prefs + QStringLiteral(": no regular file")};
    QTest::newRow("link to a pipe")
        << Place::LinkToAPipe << false << noRegularFile << noRegularFile
        << QStringList{u"elsewhere.prefs: no regular file"_qs, link("elsewhere.prefs")};
    QTest::newRow("link to a device")
        << Place::LinkToADevice << false << noRegularFile << noRegularFile
        << QStringList{u"device: no regular file"_qs, link("device")};
    const QString foreign = noRegularFile + QStringLiteral(", sondern ein Verweis, der einem "
                                                           "anderen Benutzer gehört");
    // Read through, but never written: it may lead where only the superuser may write.
    QTest::newRow("link another user placed")
        << Place::LinkOfAnotherUser << false << QString() << foreign
        << QStringList{u"elsewhere.prefs: Size=16\n"_qs, link("elsewhere.prefs")};
    QTest::newRow("read-only file")
        << Place::ReadOnlyFile << true << QString() << QStringLiteral("keine Berechtigung")
        << QStringList{prefs + QStringLiteral(": Size=16\n")};
    // No file can be made beside it, so the file itself is written, in place.
    QTest::newRow("writable file in a read-only folder")
        << Place::WritableFileInAReadOnlyFolder << true << QString() << QString()
        << QStringList{prefs + QStringLiteral(": Size=17\n")};
    QTest::newRow("folder") << Place::Folder << false
                            << QStringLiteral("an ihrer Stelle liegt ein Ordner")
                            << QStringLiteral("an ihrer Stelle liegt ein Ordner")
                            << QStringList{prefs + u'/'};
}

// Whether "Beenden" ends the program or the display dies after a press of "+" (Qt ends the
// program then, and only the save kept for it runs), the same file, link or folder stays.
void TestBadPrefs::onlyARegularFileIsWritten()
{
    QFETCH(Place, place);
    QFETCH(bool, asNobody);
    QFETCH(QString, startProblem);
    QFETCH(QString, saveProblem);
    QFETCH(QStringList, after);

    for (const End end : {End::Quit, End::DisplayDies}) {
        ProgramFolder folder;
        if (!makePlace(folder, place)) {
            QSKIP("this system does not let the test make it");
        }
        const QString file = shownPath(folder.prefsFile());
        QStringList expected;
        if (!startProblem.isEmpty()) {
            expected << QStringLiteral("beep")
                     << QStringLiteral("message: Die Einstellungsdatei „%1“ lässt sich nicht "
                                       "lesen: %2.")
                                .arg(file, startProblem) +
                            standardSizeNote;
        }
        {
            AsNobody nobody(asNobody);
            if (!nobody.ok()) {
                QSKIP("running as root, and the switch to the user nobody was refused");
            }
            auto window = folder.open();
            QTest::mouseClick(window->BevelButton3(), Qt::LeftButton);
            if (end == End::Quit) {
                window->FileQuit()->trigger();
                if (!saveProblem.isEmpty()) {
                    expected << QStringLiteral("beep")
                             << QStringLiteral("message: Die Einstellungsdatei „%1“ lässt sich "
                                               "nicht speichern: %2.")
                                    .arg(file, saveProblem);
                }
                expected << QStringLiteral("quit: 0");
            } else {
                // What QtPlatform hands on, written as the dying display writes it.
                EmergencySave::keep(folder.platform.emergency, folder.platform.emergencyLine);
                EmergencySave::writeNow();
            }
            QCOMPARE(folder.platform.log, expected);
        }
        QCOMPARE(whatStands(folder.platform.prefsFolder), after);
        // So that the folder can be cleared away without the superuser's rights.
        QFile::setPermissions(folder.platform.prefsFolder, QFileDevice::Permissions(0x7700));
    }
}

QTEST_MAIN(TestBadPrefs)
#include "tst_badprefs.moc"
