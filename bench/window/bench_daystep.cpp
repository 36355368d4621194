// A press of "vor –>" on the offscreen platform: go_forw_Action steps the selected date, looks the
// new day up in the data file and writes its texts into the window.

#include "app/Window1.h"
#include "support/ProgramFolder.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

struct Step {
    const char *from;
    const char *to;
};

// The day before `to` is selected, then "vor –>" is pressed; `to` is shown afterwards.
void dayStep(benchmark::State &state, Step step, bool paint)
{
    ProgramFolder folder;
    auto window = folder.open();
    if (paint) {
        window->show();
    }
    const QString from = QString::fromLatin1(step.from);
    for (auto _ : state) {
        window->t_datum = from;
        window->t_tag = from.left(2);
        window->t_monat = from.mid(3, 2);
        window->t_jahr = from.right(4);
        window->go_forw_Action();
        if (paint) {
            window->repaint();
        }
    }
    if (window->t_datum != QString::fromLatin1(step.to) || !folder.platform.log.isEmpty()) {
        state.SkipWithError("the step did not show the day");
    }
}

// Into the middle of the data year, and into its last day: the scan crosses the whole file.
void BM_DayStep_Middle(benchmark::State &state)
{
    dayStep(state, {"01.07.2024", "02.07.2024"}, false);
}

void BM_DayStep_Last(benchmark::State &state)
{
    dayStep(state, {"30.12.2024", "31.12.2024"}, false);
}

// The same with the window shown and repainted at once, as the user sees the step.
void BM_DayStep_LastPainted(benchmark::State &state)
{
    dayStep(state, {"30.12.2024", "31.12.2024"}, true);
}

} // namespace

BENCHMARK(BM_DayStep_Middle);
BENCHMARK(BM_DayStep_Last);
BENCHMARK(BM_DayStep_LastPainted);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
