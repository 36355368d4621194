// Failures of the file system and of the program folder, met by the real main window: each is
// told in one German message box that names what failed, and the window goes on with today and
// the standard size. A data file or "Resources" folder that is simply missing keeps its own
// path (tst_lookup).

#include "support/AsNobody.h"
#include "support/ProgramFolder.h"
#include "widgets/TextArea.h"
#include "widgets/TextLabel.h"
#include "window/Window1.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <stdexcept>
#include <sys/stat.h>

namespace {

enum class DataFault { Folder, Pipe, NoPermission };

QString dataFile(const ProgramFolder &folder)
{
    return folder.resources() + u'/' + ProgramFolder::file2024();
}

} // namespace

class TestFailures : public QObject {
    Q_OBJECT
private slots:
    void unreadableDataFile_data();
    void unreadableDataFile();
    void noFolderAboveExecutable_data();
    void noFolderAboveExecutable();
    void unexpectedFailureIsTold_data();
    void unexpectedFailureIsTold();
};

void TestFailures::unreadableDataFile_data()
{
    QTest::addColumn<DataFault>("fault");
    QTest::addColumn<QString>("reason");

    QTest::newRow("a folder in its place")
        << DataFault::Folder << QStringLiteral("an ihrer Stelle liegt ein Ordner");
    // A pipe would keep the read waiting for a writer that never comes.
    QTest::newRow("a named pipe in its place")
        << DataFault::Pipe << QStringLiteral("an ihrer Stelle liegt keine gewöhnliche Datei");
    QTest::newRow("no read permission")
        << DataFault::NoPermission << QStringLiteral("keine Berechtigung");
    // A file that is gone by the time it is opened, or that fails while it is read, is told the
    // same way: tst_datafile's rows.
}

void TestFailures::unreadableDataFile()
{
    QFETCH(DataFault, fault);
    QFETCH(QString, reason);

    ProgramFolder folder;
    folder.writePrefs("Size=12\n");
    const QString path = dataFile(folder);
    AsNobody::openToOthers(QFileInfo(folder.resources()).path());
    switch (fault) {
    case DataFault::Folder:
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkdir(path));
        break;
    case DataFault::Pipe:
        QVERIFY(QFile::remove(path));
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        break;
    case DataFault::NoPermission:
        QVERIFY(QFile::setPermissions(path, {}));
        break;
    }

    std::unique_ptr<Window1> window;
    {
        AsNobody nobody(fault == DataFault::NoPermission);
        if (!nobody.ok()) {
            QSKIP("running as root, and the switch to the user nobody was refused");
        }
        // The program ends before it starts again.
        window.reset();
        window = folder.open();
    }

    const QString message = QStringLiteral("Die Datei „%1“ lässt sich nicht lesen: %2.")
                                .arg(QDir::toNativeSeparators(path), reason);
    QCOMPARE(folder.platform.log,
             QStringList({QStringLiteral("beep"), QStringLiteral("message: ") + message}));
    // The window goes on: today selected, the stored size applied.
    QCOMPARE(window->t_datum, QStringLiteral("05.03.2024"));
    QCOMPARE(window->Text_Size, 12);
    QCOMPARE(window->Lehrtext()->fontSize(), 12.0f);
    QVERIFY(folder.platform.quits.isEmpty());

    // Once the file is back, the next lookup shows the day.
    if (QFileInfo(path).isDir()) {
        QVERIFY(QDir().rmdir(path));
    } else {
        QFile::remove(path);
    }
    QVERIFY(QFile::copy(QStringLiteral(RUROZEDI_RESOURCES "/") + ProgramFolder::file2024(), path));
    folder.platform.log.clear();
    QTest::mouseClick(window->go_forw(), Qt::LeftButton);
    QCOMPARE(folder.platform.log, QStringList());
    QCOMPARE(window->t_datum, QStringLiteral("06.03.2024"));
}

void TestFailures::noFolderAboveExecutable_data()
{
    QTest::addColumn<QString>("exePath");
    QTest::newRow("program in the root folder") << QStringLiteral("/rurozedi");
    QTest::newRow("no program path at all") << QString();
}

void TestFailures::noFolderAboveExecutable()
{
    QFETCH(QString, exePath);

    ProgramFolder folder;
    folder.platform.exePath = exePath;
    auto window = folder.open();

    const QString message = QStringLiteral("message: Der Ordner mit den Daten des Programms lässt "
                                           "sich nicht finden: über dem Programm „%1“ gibt es "
                                           "keinen Ordner.")
                                .arg(exePath);
    QCOMPARE(folder.platform.log, QStringList({QStringLiteral("beep"), message}));
    QCOMPARE(window->t_datum, QStringLiteral("05.03.2024"));
    QCOMPARE(window->Text_Size, 12);
    QVERIFY(folder.platform.quits.isEmpty());

    // "Info" falls back to the homepage; a day step says again what is missing.
    folder.platform.log.clear();
    QTest::mouseClick(window->Info(), Qt::LeftButton);
    QCOMPARE(folder.platform.openedUrls.size(), 1);
    QVERIFY(
        folder.platform.openedUrls.first().toString().endsWith(QStringLiteral("/infos2024.html")));
    QVERIFY(!folder.platform.openedUrls.first().isLocalFile());
    folder.platform.log.clear();
    QTest::mouseClick(window->go_forw(), Qt::LeftButton);
    QCOMPARE(folder.platform.log, QStringList({QStringLiteral("beep"), message}));
}

// A failure of any other kind that reaches a handler is told too, and the window stays usable:
// a button and the timer reach their handlers through the same guard.
void TestFailures::unexpectedFailureIsTold_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("outOfMemory");
    QTest::addColumn<QString>("message");
    const QString outOfMemory =
        QStringLiteral("Für diesen Schritt reicht der Arbeitsspeicher nicht.");
    const QString another = QStringLiteral("Dieser Schritt ist fehlgeschlagen: Fensterfehler");
    QTest::newRow("out of memory, day button") << QStringLiteral("vor") << true << outOfMemory;
    QTest::newRow("another error, day button") << QStringLiteral("vor") << false << another;
    QTest::newRow("another error, timer at a new day")
        << QStringLiteral("tick") << false << another;
}

void TestFailures::unexpectedFailureIsTold()
{
    QFETCH(QString, way);
    QFETCH(bool, outOfMemory);
    QFETCH(QString, message);

    ProgramFolder folder;
    auto window = folder.open();
    folder.removeResource(ProgramFolder::file2024());
    folder.platform.onModal = [outOfMemory](QDialog &) {
        if (outOfMemory) {
            throw std::bad_alloc();
        }
        throw std::runtime_error("Fensterfehler");
    };

    if (way == QStringLiteral("tick")) {
        folder.platform.todayDate = QDate(2024, 3, 6);
        QVERIFY(QMetaObject::invokeMethod(window->Timer1(), "timeout"));
    } else {
        QTest::mouseClick(window->go_forw(), Qt::LeftButton);
    }

    const QStringList log = folder.platform.log;
    QCOMPARE(log.mid(log.indexOf(QStringLiteral("modal: Window2")) - 1),
             QStringList({QStringLiteral("beep"), QStringLiteral("modal: Window2"),
                          QStringLiteral("beep"), QStringLiteral("message: ") + message}));
    QCOMPARE(window->t_datum, QStringLiteral("05.03.2024"));
}

QTEST_MAIN(TestFailures)
#include "tst_failures.moc"
