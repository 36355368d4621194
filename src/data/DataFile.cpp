#include "data/DataFile.h"

#include "data/FileError.h"

#include <QDir>
#include <QFileDevice>
#include <QFileInfo>
#include <QIODevice>
#include <QVarLengthArray>
#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

QString datenDateiName(const QString &datum, qint64 jahreszahl)
{
    const QString jahr = datum.right(4);
    if (jahr == QString::number(jahreszahl - 1)) {
        return QStringLiteral("Rurozedi Free 2023 TAB MAC.csv");
    }
    if (jahr == QString::number(jahreszahl)) {
        return QStringLiteral("Rurozedi Free 2024 TAB MAC.csv");
    }
    return {};
}

QString resourcesOrdner(const QString &executablePath)
{
    // Only names are followed here: neither folder needs to exist.
    const QString folder = QFileInfo(executablePath).absolutePath();
    if (executablePath.isEmpty() || QDir(folder).isRoot()) {
        throw FileError(QStringLiteral("Der Ordner mit den Daten des Programms lässt sich nicht "
                                       "finden: über dem Programm „%1“ gibt es keinen Ordner.")
                            .arg(QDir::toNativeSeparators(executablePath)));
    }
    return QDir(QFileInfo(folder).absolutePath()).filePath(QStringLiteral("Resources"));
}

void dateiNichtLesbar(const QIODevice &device, const QString &fileName)
{
    const auto *file = qobject_cast<const QFileDevice *>(&device);
    throw FileError(
        QStringLiteral("Die Datei „%1“ lässt sich nicht lesen: %2.")
            .arg(fileName, file != nullptr ? fileProblem(*file) : QStringLiteral("Lesefehler")));
}

namespace {

// The scan looks for the date text with its tab anywhere in the bytes and only then asks whether
// it stands at the start of a line, so it never has to find every line end. Finding a
// candidate -- a byte equal to the date's first character with a tab `gap` bytes further on --
// is the hot loop, done 64 or 256 bytes at a time where the processor allows; the few
// candidates are then checked one by one.

// The first position in [from, last) whose byte is `first` and whose byte `gap` further on is a
// tab, or nullptr. Reads no byte beyond last[-1 + gap].
const char *candidatePlain(const char *from, const char *last, char first, qsizetype gap)
{
    for (const char *p = from; p < last; ++p) {
        if (*p == first && p[gap] == '\t') {
            return p;
        }
    }
    return nullptr;
}

#if defined(__SSE2__)
const char *candidateSse2(const char *from, const char *last, char first, qsizetype gap)
{
    const __m128i firstBytes = _mm_set1_epi8(first);
    const __m128i tabs = _mm_set1_epi8('\t');
    const __m128i zero = _mm_setzero_si128();
    // Zero exactly where both bytes are as wanted.
    const auto differs = [&](const char *p) {
        const __m128i at = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const __m128i after = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + gap));
        return _mm_or_si128(_mm_xor_si128(at, firstBytes), _mm_xor_si128(after, tabs));
    };
    const char *p = from;
    for (; last - p >= 64; p += 64) {
        const __m128i d[4]{differs(p), differs(p + 16), differs(p + 32), differs(p + 48)};
        const __m128i least = _mm_min_epu8(_mm_min_epu8(d[0], d[1]), _mm_min_epu8(d[2], d[3]));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(least, zero)) == 0) {
            continue;
        }
        for (int k = 0; k < 4; ++k) {
            if (const int hits = _mm_movemask_epi8(_mm_cmpeq_epi8(d[k], zero)); hits != 0) {
                return p + 16 * k + std::countr_zero(unsigned(hits));
            }
        }
    }
    return candidatePlain(p, last, first, gap);
}
#endif

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define RUROZEDI_SCAN_AVX512 1
__attribute__((target("avx512f,avx512bw"))) const char *
candidateAvx512(const char *from, const char *last, char first, qsizetype gap)
{
    const __m512i firstBytes = _mm512_set1_epi8(first);
    const __m512i tabs = _mm512_set1_epi8('\t');
    // (at ^ first) | (after ^ tab) in one instruction: zero exactly where both bytes fit.
    const auto differs = [&](const char *p) __attribute__((target("avx512f,avx512bw")))
    {
        return _mm512_ternarylogic_epi32(_mm512_xor_si512(_mm512_loadu_si512(p), firstBytes),
                                         _mm512_loadu_si512(p + gap), tabs, 0xF6);
    };
    const char *p = from;
    for (; last - p >= 256; p += 256) {
        const __m512i d[4]{differs(p), differs(p + 64), differs(p + 128), differs(p + 192)};
        const __m512i least =
            _mm512_min_epu8(_mm512_min_epu8(d[0], d[1]), _mm512_min_epu8(d[2], d[3]));
        if (_mm512_testn_epi8_mask(least, least) == 0) {
            continue;
        }
        for (int k = 0; k < 4; ++k) {
            if (const __mmask64 hits = _mm512_testn_epi8_mask(d[k], d[k]); hits != 0) {
                return p + 64 * k + std::countr_zero(hits);
            }
        }
    }
    return candidateSse2(p, last, first, gap);
}
#endif

using CandidateFinder = const char *(*)(const char *, const char *, char, qsizetype);

CandidateFinder candidateFinder()
{
#if defined(RUROZEDI_SCAN_AVX512)
    if (__builtin_cpu_supports("avx512bw")) {
        return candidateAvx512;
    }
#endif
#if defined(__SSE2__)
    return candidateSse2;
#else
    return candidatePlain;
#endif
}

const char *lineEnd(const char *from, const char *end)
{
    return std::find_if(from, end, [](char c) { return c == '\r' || c == '\n'; });
}

// Appends the rest of a line whose start was in the buffer, up to its line end, the end of the
// file or `room` bytes in all, whichever comes first. Nothing beyond them is read.
void appendRestOfLine(QIODevice &device, QByteArray &line, qsizetype room, char *buffer,
                      qsizetype size, const QString &fileName)
{
    while (line.size() < room) {
        const qint64 got = device.read(buffer, std::min(size, room - line.size()));
        if (got < 0) {
            dateiNichtLesbar(device, fileName);
        }
        const char *const end = buffer + got;
        const char *const stop = lineEnd(buffer, end);
        line.append(buffer, stop - buffer);
        if (got == 0 || stop < end) {
            return;
        }
    }
}

} // namespace

std::optional<Zeile> findeZeile(QIODevice &device, QByteArrayView datum, const QString &fileName,
                                qsizetype grenze)
{
    // A date field holds no tab and no line end, so such a text never matches.
    if (datum.isEmpty() || std::any_of(datum.begin(), datum.end(), [](char c) {
            return c == '\t' || c == '\r' || c == '\n';
        })) {
        return std::nullopt;
    }
    static const CandidateFinder findCandidate = candidateFinder();
    const qsizetype gap = datum.size();
    const char first = datum.front();

    // Each read fills the buffer behind the few bytes kept from the read before: the last
    // positions of a chunk where the date text could start, and the byte before them.
    constexpr qsizetype chunk = 64 * 1024;
    QVarLengthArray<char, chunk + 64> buffer(chunk + gap + 1);
    char *const begin = buffer.data();
    qsizetype kept = 0;
    // begin[0] is the first byte of the device, which starts a line. Later, begin[0] is the
    // byte before the first position not yet looked at.
    bool atStart = true;
    for (;;) {
        const qint64 got = device.read(begin + kept, buffer.size() - kept);
        if (got < 0) {
            dateiNichtLesbar(device, fileName);
        }
        if (got == 0) {
            return std::nullopt;
        }
        const char *const end = begin + kept + got;
        const char *const from = atStart ? begin : begin + 1;
        // Positions whose date text and tab lie wholly in the buffer.
        const char *const last = std::max(from, end - gap);
        for (const char *p = from; (p = findCandidate(p, last, first, gap)) != nullptr; ++p) {
            const bool lineStart = p == begin || p[-1] == '\r' || p[-1] == '\n';
            if (!lineStart || std::memcmp(p, datum.data(), size_t(gap)) != 0) {
                continue;
            }
            // The matched line, up to its line end or the end of the file, but no further than
            // one byte past the limit: that byte tells a line that goes on.
            const qsizetype room =
                std::clamp<qsizetype>(grenze, 0, std::numeric_limits<qsizetype>::max() - 1) + 1;
            const char *const cap = end - p > room ? p + room : end;
            const char *const stop = lineEnd(std::min(p + gap + 1, cap), cap);
            QByteArray line(p, stop - p);
            if (stop == end) {
                appendRestOfLine(device, line, room, begin, buffer.size(), fileName);
            }
            const bool abgeschnitten = line.size() == room;
            if (abgeschnitten) {
                line.chop(1);
            }
            return Zeile{line, abgeschnitten};
        }
        if (last == begin) {
            kept = end - begin;
        } else {
            kept = end - (last - 1);
            std::memmove(begin, last - 1, size_t(kept));
            atStart = false;
        }
    }
}
