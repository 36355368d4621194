// Ending the program as the user meets it: every way saves the text size and asks once for exit
// code 0; a failed save is told once; the desktop session's end saves and goes on; a dying
// display finds the size kept for it. The rule itself is tested in tests/core/tst_endingrule.

#include "support/ProgramFolder.h"
#include "support/ShownWindow.h"
#include "window/Window1.h"

#include <QAction>
#include <QDir>
#include <QPushButton>
#include <QTest>

namespace {

// The ways that end the program, by name, as endBy() takes them.
const QStringList endingWays = {u"Beenden"_qs, u"Schließen"_qs, u"close box"_qs, u"missing data"_qs,
                                u"SIGTERM"_qs};

void endBy(ProgramFolder &folder, Window1 &window, const QString &way)
{
    if (way == u"SIGTERM"_qs) {
        emit folder.platform.ends.endRequested();
    } else if (way == u"Schließen"_qs) {
        QTest::mouseClick(window.PushButton1(), Qt::LeftButton);
    } else if (way == u"Return"_qs) {
        QTest::keyClick(window.focusWidget(), Qt::Key_Return);
    } else if (way == u"Beenden"_qs) {
        window.FileQuit()->trigger();
    } else if (way == u"Ctrl+Q"_qs) {
        QTest::keyClick(window.focusWidget(), Qt::Key_Q, Qt::ControlModifier);
    } else if (way == u"missing data"_qs) {
        // The data file goes while the program runs; the next day's lookup misses it.
        folder.removeResource(ProgramFolder::file2024());
        QTest::mouseClick(window.go_forw(), Qt::LeftButton);
    } else if (way == u"close box"_qs) {
        window.close();
    } else {
        QFAIL(qPrintable(u"no such way to end: "_qs + way));
    }
}

} // namespace

class TestEnding : public QObject {
    Q_OBJECT
private slots:
    void everyWaySavesAndEndsWithZero_data();
    void everyWaySavesAndEndsWithZero();
    void failedSaveIsReportedOnce_data();
    void failedSaveIsReportedOnce();
    void aRequestWhileOpeningWritesNothing_data();
    void aRequestWhileOpeningWritesNothing();
    void sessionEndSavesAndGoesOn();
    void afterAFailedSessionSaveTheEndSaves();
    void theSizeIsKeptForADyingDisplay();
};

void TestEnding::everyWaySavesAndEndsWithZero_data()
{
    QTest::addColumn<QString>("way");
    for (const char *way :
         {"Schließen", "Return", "Beenden", "Ctrl+Q", "close box", "SIGTERM", "missing data"}) {
        QTest::newRow(way) << QString::fromUtf8(way);
    }
}

void TestEnding::everyWaySavesAndEndsWithZero()
{
    QFETCH(QString, way);
    ProgramFolder folder;
    folder.writePrefs("Size=12\n");
    auto window = folder.open();
    QVERIFY(showActive(*window));
    pressSizeButtons(*window, QStringLiteral("+++++"));

    endBy(folder, *window, way);
    QCOMPARE(folder.readPrefs(), QByteArray("Size=17\n"));
    // Quitting closes the window, and the close ends nothing more.
    QCOMPARE(folder.platform.quits, QList<int>{0});
    letEventsRun();
    QVERIFY(!window->isVisible());
    QVERIFY(folder.platform.messages().isEmpty());
    QVERIFY(folder.platform.emergency.isEmpty());
}

void TestEnding::failedSaveIsReportedOnce_data()
{
    // How the save comes to fail: a folder stands where the preferences file should be from the
    // start (the start's message is forgotten), or replaces the file while the program runs.
    QTest::addColumn<bool>("replacedWhileRunning");
    // What happens: ways to end, or "session: may report" / "session: no report".
    QTest::addColumn<QStringList>("steps");
    // A second SIGTERM comes while the failure is on screen (a logout that does not wait).
    QTest::addColumn<bool>("signalWhileShown");
    QTest::addColumn<int>("messages");

    for (const QString &way : endingWays) {
        if (way != u"missing data") {
            QTest::addRow("%s: told once, and the program ends", qPrintable(way))
                << false << QStringList{way} << false << 1;
        }
    }
    QTest::newRow("missing data: told after the dialog, and the program ends")
        << false << QStringList{u"missing data"_qs} << false << 1;
    QTest::newRow("replaced while running, Schließen: told once")
        << true << QStringList{u"Schließen"_qs} << false << 1;
    QTest::newRow("a late SIGTERM after the end says nothing")
        << false << QStringList{u"Schließen"_qs, u"SIGTERM"_qs} << false << 1;
    QTest::newRow("a second SIGTERM while the failure is shown ends at once")
        << false << QStringList{u"SIGTERM"_qs} << true << 1;
    // The session's save lets the program go on: the end after it saves again, and tells its
    // own failure.
    QTest::newRow("session's save may report: told, and the end after tells its own")
        << false << QStringList{u"session: may report"_qs, u"close box"_qs} << false << 2;
    QTest::newRow("session's save may not report: silent, and the end after tells its own")
        << false << QStringList{u"session: no report"_qs, u"close box"_qs} << false << 1;
}

void TestEnding::failedSaveIsReportedOnce()
{
    QFETCH(bool, replacedWhileRunning);
    QFETCH(QStringList, steps);
    QFETCH(bool, signalWhileShown);
    QFETCH(int, messages);

    ProgramFolder folder;
    const QString stands = folder.prefsFile() + QStringLiteral("/inhalt");
    if (!replacedWhileRunning) {
        QVERIFY(QDir().mkpath(stands));
    }
    auto window = folder.open();
    QVERIFY(showActive(*window));
    pressSizeButtons(*window, QStringLiteral("+"));
    if (replacedWhileRunning) {
        QVERIFY(QFile::remove(folder.prefsFile()));
        QVERIFY(QDir().mkpath(stands));
    }
    folder.platform.log.clear();
    QString keptWhileShown = u"(no message)"_qs;
    folder.platform.onMessage = [&](const QString &) {
        // A display that dies while the failure is on screen writes nothing either.
        keptWhileShown = folder.platform.emergency.path;
        if (signalWhileShown) {
            emit folder.platform.ends.endRequested();
        }
    };

    for (const QString &step : std::as_const(steps)) {
        if (step.startsWith(u"session: ")) {
            const bool allowed = step == QLatin1String("session: may report");
            int asked = 0;
            window->saveForSession([&] {
                ++asked;
                return allowed;
            });
            QCOMPARE(asked, 1);
            QVERIFY(folder.platform.quits.isEmpty());
            QVERIFY(window->isVisible());
        } else {
            endBy(folder, *window, step);
        }
    }

    QCOMPARE(folder.platform.beeps() - (steps.contains(u"missing data"_qs) ? 1 : 0), messages);
    QCOMPARE(folder.platform.messages().size(), messages);
    if (messages > 0) {
        QVERIFY(folder.platform.messages().constFirst().contains(u"lässt sich nicht speichern"));
        QCOMPARE(keptWhileShown, QString());
    }
    // Asked once, after the failure was told.
    QCOMPARE(folder.platform.quits, QList<int>{0});
    QCOMPARE(folder.platform.log.constLast(), QStringLiteral("quit: 0"));
    letEventsRun();
    QVERIFY(!window->isVisible());
    QVERIFY(QFileInfo(stands).isDir());
    QVERIFY(folder.platform.emergency.isEmpty());
}

void TestEnding::aRequestWhileOpeningWritesNothing_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<bool>("prefsIsFolder");
    // The first start would create the file right after this message.
    QTest::newRow("message: no entry today, first start") << QDate(2025, 6, 1) << false;
    QTest::newRow("message: preferences unreadable") << QDate(2024, 3, 5) << true;
}

void TestEnding::aRequestWhileOpeningWritesNothing()
{
    QFETCH(QDate, today);
    QFETCH(bool, prefsIsFolder);
    ProgramFolder folder;
    folder.platform.todayDate = today;
    if (prefsIsFolder) {
        QVERIFY(QDir().mkpath(folder.prefsFile()));
    }
    folder.platform.onMessage = [&](const QString &) { emit folder.platform.ends.endRequested(); };

    auto window = folder.open();
    folder.platform.onMessage = nullptr;
    QCOMPARE(folder.platform.messages().size(), 1);
    QCOMPARE(folder.platform.log.last(), QStringLiteral("quit: 0"));
    QVERIFY(window->ending().ended());
    window.reset();

    QCOMPARE(QFileInfo(folder.prefsFile()).isDir(), prefsIsFolder);
    QCOMPARE(QFileInfo::exists(folder.prefsFile()), prefsIsFolder);
    QCOMPARE(folder.platform.messages().size(), 1);
    QCOMPARE(folder.platform.quits, QList<int>{0});
    QVERIFY(folder.platform.emergency.isEmpty());
}

void TestEnding::sessionEndSavesAndGoesOn()
{
    ProgramFolder folder;
    folder.writePrefs("Size=12\n");
    auto window = folder.open();
    QVERIFY(showActive(*window));
    pressSizeButtons(*window, QStringLiteral("+"));
    int asked = 0;

    window->saveForSession([&] { return ++asked > 0; });
    QCOMPARE(folder.readPrefs(), QByteArray("Size=13\n"));
    QVERIFY(window->isVisible());
    QVERIFY(folder.platform.log.isEmpty());
    QCOMPARE(asked, 0);
    // Saved: a dying display need not write it again.
    QVERIFY(folder.platform.emergency.isEmpty());

    // The user cancelled the logout and goes on.
    pressSizeButtons(*window, QStringLiteral("+"));
    QCOMPARE(folder.platform.emergencyLine, QByteArray("Size=14"));
    endBy(folder, *window, QStringLiteral("Beenden"));
    QCOMPARE(folder.readPrefs(), QByteArray("Size=14\n"));
    QCOMPARE(folder.platform.log, QStringList(u"quit: 0"_qs));
}

// The session's save fails (a folder stands in the file's place) and is told; the user cancels the
// logout, the folder goes, and the size chosen after is saved at the end.
void TestEnding::afterAFailedSessionSaveTheEndSaves()
{
    ProgramFolder folder;
    const QString stands = folder.prefsFile() + QStringLiteral("/inhalt");
    folder.writePrefs("Size=12\n");
    auto window = folder.open();
    QVERIFY(showActive(*window));
    pressSizeButtons(*window, QStringLiteral("+"));
    QVERIFY(QFile::remove(folder.prefsFile()));
    QVERIFY(QDir().mkpath(stands));

    window->saveForSession([] { return true; });
    QCOMPARE(folder.platform.messages().size(), 1);
    QVERIFY(window->isVisible());
    // Not saved: a dying display would write it.
    QCOMPARE(folder.platform.emergencyLine.isEmpty(), true);

    QVERIFY(QDir(folder.prefsFile()).removeRecursively());
    pressSizeButtons(*window, QStringLiteral("+"));
    QCOMPARE(folder.platform.emergencyLine, QByteArray("Size=14"));
    endBy(folder, *window, QStringLiteral("Beenden"));

    QCOMPARE(folder.readPrefs(), QByteArray("Size=14\n"));
    QCOMPARE(folder.platform.messages().size(), 1);
    QCOMPARE(folder.platform.log.constLast(), QStringLiteral("quit: 0"));
    QCOMPARE(folder.platform.quits, QList<int>{0});
}

void TestEnding::theSizeIsKeptForADyingDisplay()
{
    ProgramFolder folder;
    folder.writePrefs("Size=12\n");
    auto window = folder.open();
    QVERIFY(showActive(*window));
    QVERIFY(folder.platform.emergency.isEmpty());

    pressSizeButtons(*window, QStringLiteral("+"));
    QCOMPARE(folder.platform.emergency.path, folder.prefsFile());
    QCOMPARE(folder.platform.emergencyLine, QByteArray("Size=13"));
    // Back at the stored size: nothing to write.
    pressSizeButtons(*window, QStringLiteral("-"));
    QVERIFY(folder.platform.emergency.isEmpty());
    // A size of 0 is not kept: "Size=0" would read back as 12.
    pressSizeButtons(*window, QString(12, u'-'));
    QVERIFY(folder.platform.emergency.isEmpty());
    pressSizeButtons(*window, QString(10, u'+'));
    QCOMPARE(folder.platform.emergencyLine, QByteArray("Size=10"));

    // The buttons themselves write nothing.
    QCOMPARE(folder.readPrefs(), QByteArray("Size=12\n"));
    endBy(folder, *window, QStringLiteral("Schließen"));
    QCOMPARE(folder.readPrefs(), QByteArray("Size=10\n"));
    QVERIFY(folder.platform.emergency.isEmpty());
}

QTEST_MAIN(TestEnding)
#include "tst_ending.moc"
