// The entry lookup against the floor it cannot beat: reading the same file's bytes.
//
// A lookup is what Losungsfile_einlesen does with the data file: open it, scan it from its first
// line for the date, close it, decode and take apart the matched line. The floor opens the same
// file, reads all of it through the same buffer size and closes it.

#include "core/data/DataFile.h"
#include "core/data/Record.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

const QString dataName = QStringLiteral("Rurozedi Free 2024 TAB MAC.csv");

QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::abort();
    }
    return file.readAll();
}

// The full-year sample file, and the same with `factor` times its lines: factor - 1 copies whose
// dates lie in other years come first, so every 2024 day sits in the last copy and the scan
// crosses all the lines before it.
class Files {
public:
    Files()
    {
        const QByteArray year = readAll(QStringLiteral(RUROZEDI_RESOURCES "/") + QString(dataName));
        for (const int factor : {1, 10, 100}) {
            QByteArray bytes;
            bytes.reserve(year.size() * factor);
            for (int copy = 1; copy < factor; ++copy) {
                QByteArray other = year;
                other.replace(".2024\t", "." + QByteArray::number(1000 + copy) + '\t');
                bytes += other;
            }
            bytes += year;
            QFile file(path(factor));
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
                std::abort();
            }
        }
    }

    QString path(int factor) const { return m_dir.filePath(QStringLiteral("x%1.csv").arg(factor)); }

private:
    QTemporaryDir m_dir;
};

const Files &files()
{
    static const Files instance;
    return instance;
}

void lookup(benchmark::State &state, int factor, const char *date)
{
    const QString path = files().path(factor);
    const qint64 bytes = QFile(path).size();
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("cannot open the data file");
            return;
        }
        const std::optional<Line> line = findLine(file, QByteArrayView(date), dataName);
        file.close();
        if (!line) {
            state.SkipWithError("day not found");
            return;
        }
        Record record = shownRecord(line->bytes, line->truncated);
        benchmark::DoNotOptimize(record);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.SetComplexityN(factor);
}

void BM_Lookup_First(benchmark::State &state)
{
    lookup(state, 1, "01.01.2024");
}

void BM_Lookup_Middle(benchmark::State &state)
{
    lookup(state, 1, "01.07.2024");
}

// The last day is the worst case: the scan crosses the whole file.
void BM_Lookup_Last(benchmark::State &state)
{
    lookup(state, int(state.range(0)), "31.12.2024");
}

// The floor: the same file's bytes with a plain read loop.
void BM_Read(benchmark::State &state)
{
    const int factor = int(state.range(0));
    const QByteArray path = QFile::encodeName(files().path(factor));
    std::array<char, 64 * 1024> buffer;
    qint64 total = 0;
    for (auto _ : state) {
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            state.SkipWithError("cannot open the data file");
            return;
        }
        ssize_t got = 0;
        while ((got = ::read(fd, buffer.data(), buffer.size())) > 0) {
            total += got;
            benchmark::DoNotOptimize(buffer.data());
        }
        ::close(fd);
    }
    state.SetBytesProcessed(total);
    state.SetComplexityN(factor);
}

// The same through QFile, as the lookup opens and reads the file.
void BM_ReadQFile(benchmark::State &state)
{
    const QString path = files().path(1);
    std::array<char, 64 * 1024> buffer;
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("cannot open the data file");
            return;
        }
        while (file.read(buffer.data(), buffer.size()) > 0) {
            benchmark::DoNotOptimize(buffer.data());
        }
    }
}

} // namespace

BENCHMARK(BM_Lookup_First);
BENCHMARK(BM_Lookup_Middle);
BENCHMARK(BM_Lookup_Last)->Arg(1)->Arg(10)->Arg(100)->Complexity(benchmark::oN);
BENCHMARK(BM_Read)->Arg(1)->Arg(10)->Arg(100)->Complexity(benchmark::oN);
BENCHMARK(BM_ReadQFile);

BENCHMARK_MAIN();
