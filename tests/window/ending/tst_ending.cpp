// Ending the program: the rule for every way an end comes in every state of the ending; every
// way saves the text size and asks once for exit code 0; a failed save is told once; the desktop
// session's end saves and goes on; a dying display finds the size kept for it.

#include "core/Ending.h"
#include "support/ProgramFolder.h"
#include "support/ShownWindow.h"
#include "system/QtPlatform.h"
#include "window/Window1.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using State = Ending::State;
using Way = Ending::Way;
using Decision = Ending::Decision;

Q_DECLARE_METATYPE(Ending::State)
Q_DECLARE_METATYPE(Ending::Way)
Q_DECLARE_METATYPE(Ending::Decision)

namespace {

const Decision nothing{.save = false, .quit = false};
const Decision saves{.save = true, .quit = false};
const Decision ends{.save = false, .quit = true};
const Decision savesAndEnds{.save = true, .quit = true};

// The ways that end the program, by name.
const QList<std::pair<const char *, Way>> endingWays = {{"Beenden", Way::Quit},
                                                        {"Schließen", Way::CloseButton},
                                                        {"close box", Way::CloseBox},
                                                        {"missing data", Way::MissingData},
                                                        {"SIGTERM", Way::EndSignal}};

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

// Counts its close events.
class ClosingWindow : public QWidget {
public:
    int closes = 0;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        ++closes;
        event->accept();
    }
};

} // namespace

class TestEnding : public QObject {
    Q_OBJECT
private slots:
    void decides_data();
    void decides();
    void endsOnce_data();
    void endsOnce();
    void everyWaySavesAndEndsWithZero_data();
    void everyWaySavesAndEndsWithZero();
    void failedSaveIsReportedOnce_data();
    void failedSaveIsReportedOnce();
    void aRequestWhileOpeningWritesNothing_data();
    void aRequestWhileOpeningWritesNothing();
    void sessionEndSavesAndGoesOn();
    void theSizeIsKeptForADyingDisplay();
    void quitBeforeTheEventLoopEndsIt();
};

void TestEnding::decides_data()
{
    QTest::addColumn<State>("state");
    QTest::addColumn<Way>("way");
    QTest::addColumn<Decision>("expected");

    // For each state: what an end that ends the program, the session's save and a dying display
    // bring about.
    const auto rows = [](const char *state, State value, const char *rule, Decision ending,
                         Decision session, Decision dying) {
        for (const auto &[name, way] : endingWays) {
            QTest::addRow("%s, %s: %s", state, name, rule) << value << way << ending;
        }
        QTest::addRow("%s, session's save: %s", state, rule)
            << value << Way::SessionSave << session;
        QTest::addRow("%s, dying display: %s", state, rule) << value << Way::DyingDisplay << dying;
    };
    rows("opening", State::Opening, "nothing of the user's to save, an end just ends", ends,
         nothing, nothing);
    rows("running", State::Running, "the size is saved, the session's save goes on", savesAndEnds,
         saves, saves);
    rows("ending", State::Ending, "the save has its turn already, a further end only ends", ends,
         nothing, nothing);
    rows("save failed and shown", State::SaveFailed, "nothing writes again, an end only ends", ends,
         nothing, nothing);
    rows("ended", State::Ended, "asked to end already, nothing more", nothing, nothing, nothing);
}

void TestEnding::decides()
{
    QFETCH(State, state);
    QFETCH(Way, way);
    QFETCH(Decision, expected);

    const Decision decision = Ending::decide(state, way);
    QCOMPARE(decision.save, expected.save);
    QCOMPARE(decision.quit, expected.quit);
}

void TestEnding::endsOnce_data()
{
    // Steps: "opened"; "comes <way>" (the window saves as told); "fails" (that save failed);
    // "finish" (the innermost end that came is done).
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<State>("state");
    QTest::addColumn<int>("quits");

    QTest::newRow("saved and ended")
        << QStringList{u"opened"_qs, u"comes Beenden"_qs, u"finish"_qs} << State::Ended << 1;
    QTest::newRow("the close that quitting brings ends nothing more")
        << QStringList{u"opened"_qs, u"comes Schließen"_qs, u"finish"_qs, u"comes close box"_qs,
                       u"finish"_qs}
        << State::Ended << 1;
    QTest::newRow("a save runs: the state is ending")
        << QStringList{u"opened"_qs, u"comes SIGTERM"_qs} << State::Ending << 0;
    QTest::newRow("a failed save is on screen: the state says so")
        << QStringList{u"opened"_qs, u"comes SIGTERM"_qs, u"fails"_qs} << State::SaveFailed << 0;
    QTest::newRow("a second signal while the failure is shown ends once")
        << QStringList{u"opened"_qs,        u"comes SIGTERM"_qs, u"fails"_qs,
                       u"comes SIGTERM"_qs, u"finish"_qs,        u"finish"_qs}
        << State::Ended << 1;
    QTest::newRow("an end while opening stays the end")
        << QStringList{u"comes SIGTERM"_qs, u"finish"_qs, u"opened"_qs} << State::Ended << 1;
    QTest::newRow("the session's save goes on")
        << QStringList{u"opened"_qs, u"comes session's save"_qs, u"finish"_qs} << State::Running
        << 0;
    QTest::newRow("the session's save fails: it goes on, and ends without a save later")
        << QStringList{u"opened"_qs, u"comes session's save"_qs, u"fails"_qs,
                       u"finish"_qs, u"comes close box"_qs,      u"finish"_qs}
        << State::Ended << 1;
}

void TestEnding::endsOnce()
{
    QFETCH(QStringList, steps);
    QFETCH(State, state);
    QFETCH(int, quits);

    int asked = 0;
    Ending ending([&asked] { ++asked; });
    QList<Decision> underWay;
    for (const QString &step : std::as_const(steps)) {
        if (step == QLatin1String("opened")) {
            ending.opened();
        } else if (step == QLatin1String("fails")) {
            ending.saveFailed();
        } else if (step == QLatin1String("finish")) {
            QVERIFY(!underWay.isEmpty());
            ending.finish(underWay.takeLast());
        } else {
            const QString name = step.mid(6);
            const Way way = name == QLatin1String("session's save") ? Way::SessionSave : [&] {
                for (const auto &[wayName, value] : endingWays) {
                    if (name == QString::fromUtf8(wayName)) {
                        return value;
                    }
                }
                return Way::DyingDisplay;
            }();
            underWay << ending.comes(way);
        }
    }
    QCOMPARE(ending.state(), state);
    QCOMPARE(ending.ended(), state == State::Ended);
    QCOMPARE(asked, quits);
}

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

    for (const auto &[name, way] : endingWays) {
        if (way != Way::MissingData) {
            QTest::addRow("%s: told once, and the program ends", name)
                << false << QStringList{QString::fromUtf8(name)} << false << 1;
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
    QTest::newRow("session's save may report: told, and the end after says nothing")
        << false << QStringList{u"session: may report"_qs, u"close box"_qs} << false << 1;
    QTest::newRow("session's save may not report: silent, and the end after as well")
        << false << QStringList{u"session: no report"_qs, u"close box"_qs} << false << 0;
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

void TestEnding::quitBeforeTheEventLoopEndsIt()
{
    QtPlatform platform;
    ClosingWindow window;
    window.show();

    // As on a missing data file during start-up: asked before the event loop runs.
    platform.quit(0);
    QCOMPARE(platform.exitCode(), 0);

    // Should the request get lost, the loop still ends, with a code that fails the test.
    QTimer lost;
    lost.setSingleShot(true);
    connect(&lost, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
    lost.start(60000);

    QCOMPARE(QApplication::exec(), 0);
    // The window was closed first, so that its close handler ran.
    QCOMPARE(window.closes, 1);
    QVERIFY(!window.isVisible());
}

QTEST_MAIN(TestEnding)
#include "tst_ending.moc"
