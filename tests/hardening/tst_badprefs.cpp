// Preferences files the program did not write, or cannot use, met by the real main window on
// 5 March 2024: the window always shows today's entry, at the stored size or at the standard
// size 12 with a message that says why, and what an earlier run stored is never destroyed.

#include "FileFaults.h"
#include "app/Window1.h"
#include "support/Files.h"
#include "support/ProgramFolder.h"
#include "ui/TextLabel.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <cerrno>
#include <limits>
#include <optional>
#include <sys/stat.h>

namespace {

// NoRead and NoWrite take permissions from a stored file. Folder puts a folder with content where
// the file belongs. FolderIsAFile replaces the preferences folder with an empty file.
enum class PrefsFault { NoRead, NoWrite, Folder, FolderIsAFile };
// Each value selects the FileFaults call armed just before the save: a failing write, a failing
// fsync, or a failing read of the saved file.
enum class SaveFault { Write, Sync, ReadBack };

// This note is added only to messages shown at the start, never to save messages.
const QString standardSizeNote = QStringLiteral("\n\nDie Texte werden in der normalen Größe 12 "
                                                "gezeigt.");

// Messages name paths with native separators, so the expected texts are built the same way.
QString shownPath(const QString &path)
{
    return QDir::toNativeSeparators(path);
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
    void writableFileInAFolderOthersOwn();
    void failedSaveKeepsTheFile_data();
    void failedSaveKeepsTheFile();
};

// size is Text_Size after the start, and after is the file's bytes after the start. A first line
// that begins with "Size=" is kept whatever follows it. Content without that key is replaced by
// "Size=12\n".
void TestBadPrefs::strangeContent_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QByteArray>("after"); // the file after the start

    const QByteArray repaired = "Size=12\n";
    // The explicit length is needed because the literal contains embedded zero bytes, which a
    // length-less constructor would stop at.
    const QByteArray garbage("\x00\xff\xfe\x01\x80Size=16\r\n\x9b", 14);
    QTest::newRow("binary garbage") << garbage << qint64(12) << repaired;
    const QByteArray afterKey("Size=\x00\xff"
                              "16\n",
                              10);
    // The key starts the line but no digits follow it, so the size falls back to 12 and the file
    // stays untouched.
    QTest::newRow("binary garbage after the key") << afterKey << qint64(12) << afterKey;

    const QByteArray mega(1024 * 1024, 'x');
    // The digits after the key give 16. The megabyte of text after them, and the second "Size=20"
    // line, are ignored.
    const QByteArray longTail = "Size=16" + mega + "\nSize=20\n";
    QTest::newRow("1 MB first line after the size") << longTail << qint64(16) << longTail;
    const QByteArray digits = "Size=" + QByteArray(1024 * 1024, '9');
    // A million nines do not fail the read. The size is capped at the largest qint64, and the file
    // is kept.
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

    // None of these contents leads to a beep or a message.
    QCOMPARE(folder.platform.log, QStringList());
    QVERIFY(window->Datum()->text().startsWith(QStringLiteral("Dienstag, 05.03.2024")));
    QCOMPARE(window->Text_Size, size);
    QVERIFY(folder.readPrefs() == after);
}

// An empty readProblem means the start shows no message. The FolderIsAFile row leaves both
// problems empty because unusableFile builds its message differently.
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
    // A file the user may read but not write still yields its stored size of 16. Only the save
    // fails.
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
    // With a file in place of the preferences folder, both the start and the save report that the
    // folder cannot be created, instead of a read or save problem.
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
    // place is the path that receives the fault: the preferences folder for FolderIsAFile, and the
    // preferences file otherwise.
    const QString place =
        fault == PrefsFault::FolderIsAFile ? folder.platform.prefsFolder : folder.prefsFile();
    const QByteArray stored = "Size=16\n";
    switch (fault) {
    case PrefsFault::NoRead:
    case PrefsFault::NoWrite:
        folder.writePrefs(stored);
        // The folder holding the resources is opened to other users, which the later switch to the
        // user nobody needs.
        AsNobody::openToOthers(QFileInfo(folder.resources()).path());
        // NoRead clears every permission. NoWrite leaves only read permission for owner, group and
        // others.
        QVERIFY(QFile::setPermissions(place, fault == PrefsFault::NoRead
                                                 ? QFileDevice::Permissions()
                                                 : QFile::ReadOwner | QFile::ReadGroup |
                                                       QFile::ReadOther));
        break;
    case PrefsFault::Folder:
        // The folder is given content so that keptAsItWas can check that both the folder and its
        // content survive.
        QVERIFY(QDir().mkpath(place + QStringLiteral("/inhalt")));
        break;
    case PrefsFault::FolderIsAFile:
        // The removal must succeed, which requires the preferences folder to be empty at this
        // point. An empty file then takes its place.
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
        // The switch to nobody happens only for the permission rows. It lives inside the block, so
        // it ends before keptAsItWas is checked at the end.
        std::optional<AsNobody> nobody;
        if (fault == PrefsFault::NoRead || fault == PrefsFault::NoWrite) {
            nobody.emplace();
            if (!nobody->ok()) {
                QSKIP("running as root, and the switch to the user nobody was refused");
            }
        }
        window = folder.open();
        if (!openMessage.isEmpty()) {
            expected << QStringLiteral("beep")
                     << QStringLiteral("message: ") + openMessage + standardSizeNote;
        }
        // Today's entry is shown whatever the preferences file holds.
        QVERIFY(window->Datum()->text().startsWith(QStringLiteral("Dienstag, 05.03.2024")));
        // The size is 16 only for NoWrite, where the file can be read. Every other row falls back
        // to 12.
        QCOMPARE(window->Text_Size, size);

        // Quitting without a change of size says nothing more and touches nothing.
        QTest::mouseClick(window->PushButton1(), Qt::LeftButton);
        // The quit is only logged, so the window stays usable for the clicks below. An unchanged
        // size means no save is attempted.
        expected << QStringLiteral("quit: 0");
        QCOMPARE(folder.platform.log, expected);

        // With a size of the user's, the failed save is told, once.
        QTest::mouseClick(window->BevelButton3(), Qt::LeftButton);
        // BevelButton3 changed the size, so this click tries to save and logs a beep and the save
        // message before its quit.
        QTest::mouseClick(window->PushButton1(), Qt::LeftButton);
        // A second quit logs nothing but the quit itself, so the failed save is reported once.
        QTest::mouseClick(window->PushButton1(), Qt::LeftButton);
        expected << QStringLiteral("beep") << QStringLiteral("message: ") + saveMessage
                 << QStringLiteral("quit: 0") << QStringLiteral("quit: 0");
        QCOMPARE(folder.platform.log, expected);
    }
    // This check runs after the block, once the user switch has ended.
    QVERIFY(keptAsItWas());
}

// The pipe is created with mode 0600 where the preferences file belongs.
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
    // After close, the path is still not a regular file, so the pipe was never replaced by a saved
    // file.
    QVERIFY(!QFileInfo(folder.prefsFile()).isFile());
}

// Others may write to the file but not to the folder, so the user nobody can save only by
// rewriting the file itself. Starting at 16, one click on BevelButton3 gives 17, which is saved
// without any message.
void TestBadPrefs::writableFileInAFolderOthersOwn()
{
    ProgramFolder folder;
    folder.writePrefs("Size=16\n");
    AsNobody::openToOthers(QFileInfo(folder.resources()).path());
    QVERIFY(QFile::setPermissions(folder.prefsFile(),
                                  QFile::permissions(folder.prefsFile()) | QFile::WriteOther));
    AsNobody nobody;
    if (!nobody.ok()) {
        QSKIP("running as root, and the switch to the user nobody was refused");
    }
    auto window = folder.open();
    QCOMPARE(window->Text_Size, qint64(16));
    QTest::mouseClick(window->BevelButton3(), Qt::LeftButton);
    QTest::mouseClick(window->PushButton1(), Qt::LeftButton);
    // No file can be made beside it, so the file itself is written.
    QCOMPARE(readFile(folder.prefsFile()), QByteArray("Size=17\n"));
    QCOMPARE(folder.platform.log, QStringList({QStringLiteral("quit: 0")}));
}

// Every row expects the file to keep "Size=16\n", except the read-back row. There the save has
// already written 17, yet the message reports a read error.
void TestBadPrefs::failedSaveKeepsTheFile_data()
{
    QTest::addColumn<SaveFault>("fault");
    QTest::addColumn<int>("errorCode");
    QTest::addColumn<bool>("inPlace"); // a writable file in a folder the user may not write to
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QByteArray>("after");

    const QByteArray kept = "Size=16\n";
    // The message text is "lässt sich nicht " plus problem, so each row's problem carries its
    // verb: "speichern: " here, or "lesen: " for the read-back row.
    const auto row = [&](const char *name, SaveFault fault, int errorCode, bool inPlace,
                         const char *problem) {
        QTest::newRow(name) << fault << errorCode << inPlace
                            << QStringLiteral("speichern: ") + QString::fromUtf8(problem) << kept;
    };
    row("full disk", SaveFault::Write, ENOSPC, false, "der Datenträger ist voll");
    row("quota", SaveFault::Write, EDQUOT, false, "Ihr Speicherkontingent ist erschöpft");
    row("input/output error", SaveFault::Write, EIO, false,
        "der Datenträger meldet einen Ein-/Ausgabefehler");
    // The disk tells of the failed write only when asked to keep what was written.
    row("told only at the sync", SaveFault::Sync, EIO, false,
        "der Datenträger meldet einen Ein-/Ausgabefehler");
    // Through the user nobody the file is rewritten in place. A failed write must still leave its
    // old content.
    row("in place, full disk", SaveFault::Write, ENOSPC, true, "der Datenträger ist voll");
    row("in place, input/output error", SaveFault::Write, EIO, true,
        "der Datenträger meldet einen Ein-/Ausgabefehler");
    // Saved, but what the disk holds cannot be confirmed.
    QTest::newRow("read back fails")
        << SaveFault::ReadBack << EIO << false << QStringLiteral("lesen: Lesefehler")
        << QByteArray("Size=17\n");
}

void TestBadPrefs::failedSaveKeepsTheFile()
{
    QFETCH(SaveFault, fault);
    QFETCH(int, errorCode);
    QFETCH(bool, inPlace);
    QFETCH(QString, problem);
    QFETCH(QByteArray, after);

    ProgramFolder folder;
    folder.writePrefs("Size=16\n");
    if (inPlace) {
        AsNobody::openToOthers(QFileInfo(folder.resources()).path());
        QVERIFY(QFile::setPermissions(folder.prefsFile(),
                                      QFile::permissions(folder.prefsFile()) | QFile::WriteOther));
    }
    {
        std::optional<AsNobody> nobody;
        if (inPlace) {
            nobody.emplace();
            if (!nobody->ok()) {
                QSKIP("running as root, and the switch to the user nobody was refused");
            }
        }
        auto window = folder.open();
        // The size is changed before the fault is armed, so only the save on the next click meets
        // the fault.
        QTest::mouseClick(window->BevelButton3(), Qt::LeftButton);
        switch (fault) {
        case SaveFault::Write:
            // The fault is armed on the whole preferences folder, which also covers an unnamed
            // file Qt creates there before giving it a name.
            FileFaults::failWritesIn(folder.platform.prefsFolder, errorCode);
            break;
        case SaveFault::Sync:
            FileFaults::failSyncsIn(folder.platform.prefsFolder, errorCode);
            break;
        case SaveFault::ReadBack:
            FileFaults::failReads(folder.prefsFile());
            break;
        }
        QTest::mouseClick(window->PushButton1(), Qt::LeftButton);
        window->close();
        // The faults are disarmed inside the block, before the file and the folder are read for
        // the checks below.
        FileFaults::clear();
    }

    // The second quit comes from close(). It adds no second message, even though the size change
    // was never saved.
    QCOMPARE(folder.platform.log,
             QStringList({QStringLiteral("beep"),
                          QStringLiteral("message: Die Einstellungsdatei „%1“ lässt sich nicht %2.")
                              .arg(shownPath(folder.prefsFile()), problem),
                          QStringLiteral("quit: 0"), QStringLiteral("quit: 0")}));
    QCOMPARE(readFile(folder.prefsFile()), after);
    // Nothing is left beside it.
    QCOMPARE(QDir(folder.platform.prefsFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList({QStringLiteral("ruzozade2024.prefs")}));
}

QTEST_MAIN(TestBadPrefs)
#include "tst_badprefs.moc"
