// Ending the program: the rule for every way an end comes in every state of the ending; every
// way saves the text size and asks once for exit code 0; the desktop session's end saves and
// goes on; a dying display finds the size kept for it.

#include "app/Ending.h"
#include "app/Window1.h"
#include "app/system/QtPlatform.h"
#include "support/ProgramFolder.h"
#include "support/ShownWindow.h"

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
const QList<std::pair<const char *, Way>> endingWays = {{"Beenden", Way::Beenden},
                                                        {"Schließen", Way::Schliessen},
                                                        {"close box", Way::CloseBox},
                                                        {"missing data", Way::MissingData},
                                                        {"SIGTERM", Way::EndSignal}};

void endBy(ProgramFolder &folder, Window1 &window, const QString &way)
{
    if (way == QLatin1String("SIGTERM")) {
        emit folder.platform.ends.endRequested();
    } else if (way == QLatin1String("Schließen")) {
        QTest::mouseClick(window.PushButton1(), Qt::LeftButton);
    } else if (way == QLatin1String("Return")) {
        QTest::keyClick(window.focusWidget(), Qt::Key_Return);
    } else if (way == QLatin1String("Beenden")) {
        window.FileQuit()->trigger();
    } else if (way == QLatin1String("Ctrl+Q")) {
        QTest::keyClick(window.focusWidget(), Qt::Key_Q, Qt::ControlModifier);
    } else {
        window.close();
    }
}

// Quitting closes the windows that are still open, as QtPlatform does.
void quitAsTheApplicationDoes(Window1 &window)
{
    if (window.isVisible()) {
        window.close();
    }
}

// A request from outside as the real program meets it: its handler asks to quit, and quitting
// closes the main window at once, inside whatever message is on screen.
void requestEndAndClose(ProgramFolder &folder)
{
    emit folder.platform.ends.endRequested();
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<Window1 *>(widget)) {
            window->close();
        }
    }
}

// The window on screen after a press of "+", with a folder where the preferences file should be,
// so that no save can succeed; what it said at start is forgotten.
std::unique_ptr<Window1> openWithAnUnsavableSize(ProgramFolder &folder)
{
    if (!QDir().mkpath(folder.prefsFile())) {
        return nullptr;
    }
    auto window = folder.open();
    if (!showActive(*window)) {
        return nullptr;
    }
    pressSizeButtons(*window, QStringLiteral("+"));
    folder.platform.log.clear();
    return window;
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
    void failedSaveIsReportedOnceAndStillEnds();
    void aSecondRequestEndsWhileTheFailureIsShown();
    void aRequestWhileOpeningWritesNothing_data();
    void aRequestWhileOpeningWritesNothing();
    void sessionEndSavesAndGoesOn();
    void sessionEndReportsAFailureOnlyWhenAllowed_data();
    void sessionEndReportsAFailureOnlyWhenAllowed();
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
    for (const char *way : {"Schließen", "Return", "Beenden", "Ctrl+Q", "close box", "SIGTERM"}) {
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
    QVERIFY(!folder.platform.quits.isEmpty());

    // The close that quitting brings saves the same line once more.
    quitAsTheApplicationDoes(*window);
    QCOMPARE(folder.readPrefs(), QByteArray("Size=17\n"));
    QVERIFY(!window->isVisible());
    for (const QString &entry : std::as_const(folder.platform.log)) {
        QCOMPARE(entry, QStringLiteral("quit: 0"));
    }
}

void TestEnding::failedSaveIsReportedOnceAndStillEnds()
{
    ProgramFolder folder;
    // A folder where the preferences file should be: it can be neither read nor replaced.
    QVERIFY(QDir().mkpath(folder.prefsFile()));
    auto window = folder.open();
    QVERIFY(showActive(*window));
    folder.platform.log.clear();
    pressSizeButtons(*window, QStringLiteral("+++++"));

    QTest::mouseClick(window->PushButton1(), Qt::LeftButton);
    quitAsTheApplicationDoes(*window);

    QCOMPARE(folder.platform.log.size(), 3);
    QCOMPARE(folder.platform.log[0], QStringLiteral("beep"));
    QVERIFY(folder.platform.log[1].startsWith(QStringLiteral("message: ")));
    QCOMPARE(folder.platform.log.mid(2), QStringList({QStringLiteral("quit: 0")}));
    QVERIFY(QFileInfo(folder.prefsFile()).isDir());
}

void TestEnding::aSecondRequestEndsWhileTheFailureIsShown()
{
    ProgramFolder folder;
    const auto window = openWithAnUnsavableSize(folder);
    QVERIFY(window);
    // A logout that does not wait: the second SIGTERM comes while the failure is on screen.
    folder.platform.onMessage = [&](const QString &) { requestEndAndClose(folder); };

    emit folder.platform.ends.endRequested();
    quitAsTheApplicationDoes(*window);

    QCOMPARE(folder.platform.beeps(), 1);
    QCOMPARE(folder.platform.messages().size(), 1);
    QCOMPARE(folder.platform.quits, QList<int>{0});
    QCOMPARE(folder.platform.log.indexOf(QStringLiteral("quit: 0")), 2);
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
    folder.platform.onMessage = [&](const QString &) { requestEndAndClose(folder); };

    auto window = folder.open();
    folder.platform.onMessage = nullptr;
    QCOMPARE(folder.platform.messages().size(), 1);
    QCOMPARE(folder.platform.log.last(), QStringLiteral("quit: 0"));
    quitAsTheApplicationDoes(*window);
    window.reset();

    QCOMPARE(QFileInfo(folder.prefsFile()).isDir(), prefsIsFolder);
    QCOMPARE(QFileInfo::exists(folder.prefsFile()), prefsIsFolder);
    QCOMPARE(folder.platform.messages().size(), 1);
    QVERIFY(folder.platform.emergency.datei.isEmpty());
}

void TestEnding::sessionEndSavesAndGoesOn()
{
    ProgramFolder folder;
    folder.writePrefs("Size=12\n");
    auto window = folder.open();
    QVERIFY(showActive(*window));
    pressSizeButtons(*window, QStringLiteral("+"));
    int asked = 0;

    window->prefs_sitzungsende([&] { return ++asked > 0; });
    QCOMPARE(folder.readPrefs(), QByteArray("Size=13\n"));
    QVERIFY(window->isVisible());
    QVERIFY(folder.platform.log.isEmpty());
    QCOMPARE(asked, 0);
    // Saved: a dying display need not write it again.
    QVERIFY(folder.platform.emergency.datei.isEmpty());

    // The user cancelled the logout and goes on.
    pressSizeButtons(*window, QStringLiteral("+"));
    QCOMPARE(folder.platform.emergencyLine, QByteArray("Size=14"));
    endBy(folder, *window, QStringLiteral("Beenden"));
    QCOMPARE(folder.readPrefs(), QByteArray("Size=14\n"));
    QCOMPARE(folder.platform.log, QStringList(u"quit: 0"_qs));
}

void TestEnding::sessionEndReportsAFailureOnlyWhenAllowed_data()
{
    QTest::addColumn<bool>("allowed");
    QTest::newRow("session manager lets the program speak") << true;
    QTest::newRow("session manager wants no interaction") << false;
}

void TestEnding::sessionEndReportsAFailureOnlyWhenAllowed()
{
    QFETCH(bool, allowed);
    ProgramFolder folder;
    const auto window = openWithAnUnsavableSize(folder);
    QVERIFY(window);
    int asked = 0;

    window->prefs_sitzungsende([&] {
        ++asked;
        return allowed;
    });
    QCOMPARE(asked, 1);
    QCOMPARE(folder.platform.messages().size(), allowed ? 1 : 0);
    QVERIFY(folder.platform.quits.isEmpty());

    // The end that follows neither tries nor reports again.
    endBy(folder, *window, QStringLiteral("close box"));
    QCOMPARE(folder.platform.messages().size(), allowed ? 1 : 0);
    QCOMPARE(folder.platform.quits, QList<int>{0});
    QVERIFY(QFileInfo(folder.prefsFile()).isDir());
}

void TestEnding::theSizeIsKeptForADyingDisplay()
{
    ProgramFolder folder;
    folder.writePrefs("Size=12\n");
    auto window = folder.open();
    QVERIFY(showActive(*window));
    QVERIFY(folder.platform.emergency.datei.isEmpty());

    pressSizeButtons(*window, QStringLiteral("+"));
    QCOMPARE(folder.platform.emergency.datei, folder.prefsFile());
    QCOMPARE(folder.platform.emergencyLine, QByteArray("Size=13"));
    // Back at the stored size: nothing to write.
    pressSizeButtons(*window, QStringLiteral("-"));
    QVERIFY(folder.platform.emergency.datei.isEmpty());
    // A size of 0 is not kept: "Size=0" would read back as 12.
    pressSizeButtons(*window, QString(12, u'-'));
    QVERIFY(folder.platform.emergency.datei.isEmpty());
    pressSizeButtons(*window, QString(10, u'+'));
    QCOMPARE(folder.platform.emergencyLine, QByteArray("Size=10"));

    // The buttons themselves write nothing.
    QCOMPARE(folder.readPrefs(), QByteArray("Size=12\n"));
    endBy(folder, *window, QStringLiteral("Schließen"));
    QCOMPARE(folder.readPrefs(), QByteArray("Size=10\n"));
    QVERIFY(folder.platform.emergency.datei.isEmpty());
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
