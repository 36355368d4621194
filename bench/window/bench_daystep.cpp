// A press of "vor –>" on the offscreen platform: go_forw_Action steps the selected date, looks the
// new day up in the data file and writes its texts into the window. Also onto a day whose record
// a damaged file follows with a gigabyte of zeros or with a line of many megabytes, and onto one
// whose line goes on just up to the read limit, with NUL bytes or with one letter.

#include "core/calendar/DateText.h"
#include "core/data/DataFile.h"
#include "support/ProgramFolder.h"
#include "window/Window1.h"

#include <QApplication>
#include <QFile>
#include <benchmark/benchmark.h>

namespace {

struct Step {
    const char *from;
    const char *to;
};

// What follows the record of `to` in the data file: the rest of the sample file, or a damaged
// copy's tail.
enum class Tail { Sample, Zeros1G, Line16M, NulUnderLimit, LetterUnderLimit };

// Writes the damaged copy of the sample file whose record of `datum` is followed by `tail`.
bool damage(const ProgramFolder &folder, const char *date, Tail tail)
{
    QFile sample(QStringLiteral(RUROZEDI_RESOURCES "/") + ProgramFolder::file2024());
    if (!sample.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray bytes = sample.readAll();
    const qsizetype start = bytes.indexOf('\r' + QByteArray(date) + '\t');
    if (start < 0) {
        return false;
    }
    const qsizetype end = bytes.indexOf('\r', start + 1);
    if (tail == Tail::Zeros1G) {
        // The file ends in zeros right after the record, as an interrupted copy leaves it.
        folder.writeResource(ProgramFolder::file2024(), bytes.left(end));
        folder.resizeResource(ProgramFolder::file2024(), qint64(1) << 30);
    } else if (tail == Tail::NulUnderLimit || tail == Tail::LetterUnderLimit) {
        // The longest line that is still read whole, and shown as it is.
        const QByteArray rest(lineLimit - 1 - (end - start - 1),
                              tail == Tail::NulUnderLimit ? '\0' : 'a');
        folder.writeResource(ProgramFolder::file2024(), bytes.left(end) + rest + bytes.mid(end));
    } else {
        const QByteArray words = " Mehr Text derselben Zeile.";
        folder.writeResource(ProgramFolder::file2024(),
                             bytes.left(end) + words.repeated((16 << 20) / words.size()) +
                                 bytes.mid(end));
    }
    return true;
}

// The day before `to` is selected, then "vor –>" is pressed; `to` is shown afterwards.
void dayStep(benchmark::State &state, Step step, bool paint, Tail tail = Tail::Sample)
{
    ProgramFolder folder;
    if (tail != Tail::Sample && !damage(folder, step.to, tail)) {
        state.SkipWithError("cannot write the damaged file");
        return;
    }
    auto window = folder.open();
    if (paint) {
        window->show();
    }
    const QString from = QString::fromLatin1(step.from);
    for (auto _ : state) {
        window->selectDay({from.left(2), from.mid(3, 2), from.right(4)});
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

// Onto a day whose record is followed by a gigabyte of zeros, by 16 MB of text in its line, or
// in its line by NUL bytes or one letter up to just under the read limit, against the same day in
// the sample file; painted, as the window shows it at start.
void BM_DayStep_DamagedFile(benchmark::State &state)
{
    dayStep(state, {"04.03.2024", "05.03.2024"}, true, Tail(state.range(0)));
}

} // namespace

BENCHMARK(BM_DayStep_Middle);
BENCHMARK(BM_DayStep_Last);
BENCHMARK(BM_DayStep_LastPainted);
BENCHMARK(BM_DayStep_DamagedFile)
    ->ArgName("tail")
    ->Arg(int(Tail::Sample))
    ->Arg(int(Tail::Zeros1G))
    ->Arg(int(Tail::Line16M))
    ->Arg(int(Tail::NulUnderLimit))
    ->Arg(int(Tail::LetterUnderLimit));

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
