// A disk that fails while the preferences file is saved, met by the real main window: the old
// file stays byte for byte, one German message names the file and the reason, nothing is left
// beside it, and the program ends all the same.

#include "FileFaults.h"
#include "support/AsNobody.h"
#include "support/Files.h"
#include "support/ProgramFolder.h"
#include "window/Window1.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <cerrno>

namespace {

enum class SaveFault { Write, Sync, Rename };

} // namespace

class TestSaveFaults : public QObject {
    Q_OBJECT
private slots:
    void failedSaveKeepsTheFile_data();
    void failedSaveKeepsTheFile();
};

void TestSaveFaults::failedSaveKeepsTheFile_data()
{
    QTest::addColumn<SaveFault>("fault");
    QTest::addColumn<int>("errorCode");
    QTest::addColumn<bool>("inPlace"); // a writable file in a folder the user may not write to
    QTest::addColumn<QString>("problem");

    const auto row = [&](const char *name, SaveFault fault, int errorCode, bool inPlace,
                         const char *problem) {
        QTest::newRow(name) << fault << errorCode << inPlace << QString::fromUtf8(problem);
    };
    row("full disk", SaveFault::Write, ENOSPC, false, "der Datenträger ist voll");
    row("quota", SaveFault::Write, EDQUOT, false, "Ihr Speicherkontingent ist erschöpft");
    row("input/output error", SaveFault::Write, EIO, false,
        "der Datenträger meldet einen Ein-/Ausgabefehler");
    // The disk tells of the failed write only when asked to keep what was written.
    row("told only at the sync", SaveFault::Sync, EIO, false,
        "der Datenträger meldet einen Ein-/Ausgabefehler");
    // Written and kept, but the old file stays in its place.
    row("rename refused", SaveFault::Rename, EBUSY, false,
        "die alte Fassung lässt sich nicht ersetzen");
    row("in place, full disk", SaveFault::Write, ENOSPC, true, "der Datenträger ist voll");
    row("in place, input/output error", SaveFault::Write, EIO, true,
        "der Datenträger meldet einen Ein-/Ausgabefehler");
}

void TestSaveFaults::failedSaveKeepsTheFile()
{
    QFETCH(SaveFault, fault);
    QFETCH(int, errorCode);
    QFETCH(bool, inPlace);
    QFETCH(QString, problem);

    ProgramFolder folder;
    folder.writePrefs("Size=16\n");
    if (inPlace) {
        AsNobody::openToOthers(QFileInfo(folder.resources()).path());
        QVERIFY(QFile::setPermissions(folder.prefsFile(),
                                      QFile::permissions(folder.prefsFile()) | QFile::WriteOther));
    }
    {
        AsNobody nobody(inPlace);
        if (!nobody.ok()) {
            QSKIP("running as root, and the switch to the user nobody was refused");
        }
        auto window = folder.open();
        QTest::mouseClick(window->BevelButton3(), Qt::LeftButton);
        switch (fault) {
        case SaveFault::Write:
            FileFaults::failWritesIn(folder.platform.prefsFolder, errorCode);
            break;
        case SaveFault::Sync:
            FileFaults::failSyncsIn(folder.platform.prefsFolder, errorCode);
            break;
        case SaveFault::Rename:
            FileFaults::failRenamesIn(folder.platform.prefsFolder, errorCode);
            break;
        }
        // A display that dies while the failure is on screen writes nothing either.
        QString keptWhileShown = u"(no message)"_qs;
        folder.platform.onMessage = [&](const QString &) {
            keptWhileShown = folder.platform.emergency.path;
        };
        QTest::mouseClick(window->PushButton1(), Qt::LeftButton);
        const int fired = FileFaults::fired();
        FileFaults::clear();
        QVERIFY(fired > 0);
        QCOMPARE(keptWhileShown, QString());
    }

    QCOMPARE(folder.platform.log,
             QStringList({QStringLiteral("beep"),
                          QStringLiteral(
                              "message: Die Einstellungsdatei „%1“ lässt sich nicht speichern: %2.")
                              .arg(QDir::toNativeSeparators(folder.prefsFile()), problem),
                          QStringLiteral("quit: 0")}));
    QCOMPARE(readFile(folder.prefsFile()), QByteArray("Size=16\n"));
    // Nothing is left beside it.
    QCOMPARE(QDir(folder.platform.prefsFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList({QStringLiteral("ruzozade2024.prefs")}));
}

QTEST_MAIN(TestSaveFaults)
#include "tst_savefaults.moc"
