// The rule of the program's end: what every way an end comes brings about in every state, and
// that the program is asked to end exactly once, whatever comes after.

#include "core/Ending.h"

#include <QTest>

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

// Every way by name, the session's save and the dying display too; nothing for a name that is
// no way.
std::optional<Way> wayNamed(const QString &name)
{
    if (name == u"session's save") {
        return Way::SessionSave;
    }
    if (name == u"dying display") {
        return Way::DyingDisplay;
    }
    for (const auto &[wayName, way] : endingWays) {
        if (name == QString::fromUtf8(wayName)) {
            return way;
        }
    }
    return std::nullopt;
}

} // namespace

class TestEndingRule : public QObject {
    Q_OBJECT
private slots:
    void decides_data();
    void decides();
    void savesAndEndsOnce_data();
    void savesAndEndsOnce();
};

void TestEndingRule::decides_data()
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

void TestEndingRule::decides()
{
    QFETCH(State, state);
    QFETCH(Way, way);
    QFETCH(Decision, expected);

    QCOMPARE(Ending::decide(state, way), expected);
}

void TestEndingRule::savesAndEndsOnce_data()
{
    // Steps: "opened"; "comes <way>" (the window saves as told); "fails" (that save failed);
    // "finish" (the innermost end that came is done).
    QTest::addColumn<QStringList>("steps");
    // How many of the ends that came saved, and how often the program was asked to end.
    QTest::addColumn<int>("saves");
    QTest::addColumn<int>("quits");

    QTest::newRow("saved and ended")
        << QStringList{u"opened"_qs, u"comes Beenden"_qs, u"finish"_qs} << 1 << 1;
    QTest::newRow("the close that quitting brings ends nothing more")
        << QStringList{u"opened"_qs, u"comes Schließen"_qs, u"finish"_qs, u"comes close box"_qs,
                       u"finish"_qs}
        << 1 << 1;
    QTest::newRow("a save under way has not ended yet")
        << QStringList{u"opened"_qs, u"comes SIGTERM"_qs} << 1 << 0;
    QTest::newRow("a second signal while the failure is shown ends once")
        << QStringList{u"opened"_qs,        u"comes SIGTERM"_qs, u"fails"_qs,
                       u"comes SIGTERM"_qs, u"finish"_qs,        u"finish"_qs}
        << 1 << 1;
    QTest::newRow("an end while opening stays the end")
        << QStringList{u"comes SIGTERM"_qs, u"finish"_qs, u"opened"_qs, u"comes Beenden"_qs,
                       u"finish"_qs}
        << 0 << 1;
    QTest::newRow("the session's save does not end")
        << QStringList{u"opened"_qs, u"comes session's save"_qs, u"finish"_qs} << 1 << 0;
    QTest::newRow("a dying display is not ours to end")
        << QStringList{u"opened"_qs, u"comes dying display"_qs, u"finish"_qs} << 1 << 0;
    QTest::newRow("the session's save fails: a later end saves again, and ends once")
        << QStringList{u"opened"_qs, u"comes session's save"_qs, u"fails"_qs,
                       u"finish"_qs, u"comes close box"_qs,      u"finish"_qs}
        << 2 << 1;
}

void TestEndingRule::savesAndEndsOnce()
{
    QFETCH(QStringList, steps);
    QFETCH(int, saves);
    QFETCH(int, quits);

    int asked = 0;
    Ending ending([&asked] { ++asked; });
    QList<Decision> underWay;
    int saved = 0;
    for (const QString &step : std::as_const(steps)) {
        if (step == u"opened") {
            ending.opened();
        } else if (step == u"fails") {
            ending.saveFailed();
        } else if (step == u"finish") {
            QVERIFY(!underWay.isEmpty());
            ending.finish(underWay.takeLast());
        } else if (step.startsWith(u"comes ")) {
            const std::optional<Way> way = wayNamed(step.mid(6));
            QVERIFY2(way, qPrintable(u"no such way to end: "_qs + step.mid(6)));
            underWay << ending.comes(*way);
            saved += underWay.constLast().save ? 1 : 0;
        } else {
            QFAIL(qPrintable(u"no such step: "_qs + step));
        }
    }
    QCOMPARE(saved, saves);
    QCOMPARE(asked, quits);
    QCOMPARE(ending.ended(), quits > 0);
}

QTEST_GUILESS_MAIN(TestEndingRule)
#include "tst_endingrule.moc"
