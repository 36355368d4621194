// Arbitrary bytes as a data file: the scan for a day's line (findLine), the Mac Roman decoding,
// the record parser and what the window shows of a record. Besides the sanitizers, every input is
// checked against a plain line-by-line reading of the same bytes, cut at the same limit, and the
// memory the scan holds is measured: only the kept part of a matching line may make it grow.
//
// Input: [flags] [limit and date length] [date text] [file bytes]
//   flags bits 0-5: the largest piece one read hands over at the file's start (1 to 63 bytes,
//                   0 = as much as asked)
//   flags bit 6:    the file is read 32 times over (a long file from a short input)
//   flags bit 7:    reading fails at the end of the file instead of reporting its end
//   second byte, bits 0-3: the length of the date text
//   second byte, bits 4-7: the most of the matched line that is read: 0 = the program's limit,
//                   k = 2^(k-1) bytes, so that short inputs meet the cut too

#include "core/data/DataFile.h"
#include "core/data/MacRoman.h"
#include "core/data/Record.h"
#include "core/files/FileError.h"

#include <QByteArray>
#include <QIODevice>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sanitizer/allocator_interface.h>

namespace {

// The file as a device that hands its bytes over in small pieces, so that lines cross the
// boundaries between reads anywhere, and that can fail instead of ending.
class PieceDevice final : public QIODevice {
public:
    PieceDevice(const QByteArray &bytes, qint64 piece, bool failAtEnd)
        : m_bytes(bytes), m_piece(piece), m_failAtEnd(failAtEnd)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 left = m_bytes.size() - m_pos;
        if (left == 0) {
            return m_failAtEnd ? -1 : 0;
        }
        qint64 n = std::min(left, maxSize);
        if (m_piece > 0) {
            // Small pieces at the start, where the fuzzer places its lines; after that pieces
            // of an odd size, so that boundaries still fall anywhere in a long file.
            n = std::min(n, m_pos < 512 ? m_piece : 4093);
        }
        std::memcpy(data, m_bytes.constData() + m_pos, size_t(n));
        m_pos += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    const QByteArray &m_bytes;
    qint64 m_pos = 0;
    qint64 m_piece;
    bool m_failAtEnd;
};

// Heap bytes alive while the scan runs, and their peak.
std::atomic<bool> measuring{false};
std::atomic<long long> live{0};
std::atomic<long long> peak{0};

void onMalloc(const volatile void *, size_t size)
{
    if (measuring.load(std::memory_order_relaxed)) {
        const long long now = live += (long long)size;
        if (now > peak) {
            peak = now;
        }
    }
}

void onFree(const volatile void *ptr)
{
    if (measuring.load(std::memory_order_relaxed) && ptr != nullptr) {
        live -= (long long)__sanitizer_get_allocated_size(const_cast<const void *>(ptr));
    }
}

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "finding: %s\n", what);
    std::abort();
}

// The first line (ended by CR, LF or the end) whose text before its first tab is `datum`, cut
// after `grenze` bytes. Plain code on plain pointers, and left out of the coverage the fuzzer
// steers by: it is the yardstick, not the code under test.
__attribute__((no_sanitize("coverage"))) std::optional<Line>
plainReading(const QByteArray &file, const QByteArray &date, qsizetype limit, bool &terminated)
{
    const char *p = file.constData();
    const char *const end = p + file.size();
    for (;;) {
        const char *lineEnd = p;
        while (lineEnd < end && *lineEnd != '\r' && *lineEnd != '\n') {
            ++lineEnd;
        }
        const char *tab = p;
        while (tab < lineEnd && *tab != '\t') {
            ++tab;
        }
        if (tab < lineEnd && tab - p == date.size() &&
            std::memcmp(p, date.constData(), size_t(date.size())) == 0) {
            terminated = lineEnd < end;
            const qsizetype length = lineEnd - p;
            return Line{QByteArray(p, std::min(length, limit)), length > limit};
        }
        if (lineEnd == end) {
            return std::nullopt;
        }
        p = lineEnd + 1;
    }
}

// The fields of `r` lie in `line`, which it was taken from, and the composed texts keep them.
void checkRecord(const Record &r, const QString &line)
{
    const qsizetype fields = r.date.size() + r.dayName.size() + r.sundayName.size() +
                             r.watchwordReference.size() + r.watchwordText.size() +
                             r.doctrinalReference.size() + r.doctrinalText.size();
    if (fields > line.size()) {
        fail("a record holds more than its line");
    }
    for (const QString *field :
         {&r.date, &r.dayName, &r.sundayName, &r.watchwordReference, &r.doctrinalReference}) {
        if (field->contains(u'\t')) {
            fail("a field that ends at a tab holds one");
        }
        if (!line.contains(*field)) {
            fail("a field that is not part of its line");
        }
    }
    if (!line.contains(r.watchwordText) || !line.contains(r.doctrinalText)) {
        fail("a text that is not part of its line");
    }
    if (!line.startsWith(r.date)) {
        fail("the date field is not the start of the line");
    }
    // The texts the window composes from it.
    const QString copied = copyText(r);
    if (!copied.contains(watchwordReferenceLine(r)) ||
        !copied.contains(doctrinalReferenceLine(r)) || !copied.contains(r.watchwordText) ||
        !copied.endsWith(r.doctrinalText) || !dateLine(r).contains(r.date)) {
        fail("the copy text lost a field");
    }
}

// What the window shows of a matched line: a whole line exactly as it is taken apart as text; a
// line cut at the limit without its control characters, taken apart as text, every field cut
// after fieldLimit characters, and nothing else.
void checkShown(const Line &line)
{
    QString text = fromMacRoman(line.bytes);
    if (line.truncated) {
        text.removeIf([](QChar c) { return (c < u' ' && c != u'\t') || c == u'\x7f'; });
    }
    Record expected = parseRecord(text, line.truncated);
    checkRecord(expected, text);
    if (line.truncated) {
        for (QString *field :
             {&expected.date, &expected.dayName, &expected.sundayName, &expected.watchwordReference,
              &expected.watchwordText, &expected.doctrinalReference, &expected.doctrinalText}) {
            field->truncate(fieldLimit);
        }
    }
    if (shownRecord(line.bytes, line.truncated) != expected) {
        fail("the shown record is not the line taken apart as text");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2) {
        return 0;
    }
    const uint8_t flags = data[0];
    const size_t dateLength = std::min<size_t>(data[1] % 16, size - 2);
    const qsizetype limit = data[1] < 16 ? lineLimit : qsizetype(1) << (data[1] / 16 - 1);
    // A date text never holds a tab or a line end.
    QByteArray date(reinterpret_cast<const char *>(data + 2), qsizetype(dateLength));
    for (char &c : date) {
        if (c == '\t' || c == '\r' || c == '\n') {
            c = '.';
        }
    }
    const QByteArray body(reinterpret_cast<const char *>(data + 2 + dateLength),
                          qsizetype(size - 2 - dateLength));
    const QByteArray file = (flags & 0x40) != 0 ? body.repeated(32) : body;

    bool terminated = false;
    const std::optional<Line> expected =
        date.isEmpty() ? std::nullopt : plainReading(file, date, limit, terminated);
    const bool failAtEnd = (flags & 0x80) != 0;
    // A read error stops the scan unless the matching line was complete, or cut, before it.
    const bool expectError =
        failAtEnd && !(expected && (terminated || expected->truncated)) && !date.isEmpty();

    PieceDevice device(file, flags & 0x3f, failAtEnd);
    std::optional<Line> found;
    bool threw = false;
    live = 0;
    peak = 0;
    measuring = true;
    try {
        found = findLine(device, date, QStringLiteral("Rurozedi Free 2024 TAB MAC.csv"), limit);
    } catch (const FileError &error) {
        threw = true;
        if (!error.message().contains(QStringLiteral("Rurozedi Free 2024 TAB MAC.csv"))) {
            fail("a read error that does not name the file");
        }
    }
    measuring = false;

    if (threw != expectError) {
        fail(threw ? "a read error where the scan should have ended without one"
                   : "a read error that went unnoticed");
    }
    if (!threw && found != expected) {
        fail("the scan and a plain reading disagree on the matching line");
    }
    // Fixed buffers are fine; beyond them only the matching line may take memory, as much of it
    // as the limit lets the scan read, also when a read error ends the scan inside that line.
    const std::optional<Line> &held = threw ? expected : found;
    const long long allowed = 16 * 1024 + 4 * (held ? held->bytes.size() : 0);
    if (peak > allowed) {
        std::fprintf(stderr, "peak %lld bytes for a file of %lld bytes\n", peak.load(),
                     (long long)file.size());
        fail("the scan holds memory for lines that do not match");
    }

    const QString text = fromMacRoman(body);
    if (text.size() != body.size()) {
        fail("Mac Roman is one character per byte");
    }
    if (found) {
        checkShown(*found);
    }
    // The parser on any text at all, several lines and line ends included.
    checkRecord(parseRecord(text), text);
    return 0;
}
