#include "core/data/DataFile.h"

#include "core/files/FileError.h"

#include <QDir>
#include <QFileDevice>
#include <QFileInfo>
#include <QIODevice>
#include <QVarLengthArray>
#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

QString dataFileName(const QString &date, qint64 dataYear)
{
    const QString year = date.right(4);
    if (year == QString::number(dataYear - 1)) {
        return QStringLiteral("Rurozedi Free 2023 TAB MAC.csv");
    }
    if (year == QString::number(dataYear)) {
        return QStringLiteral("Rurozedi Free 2024 TAB MAC.csv");
    }
    return {};
}

QString resourcesFolder(const QString &executablePath)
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

void throwUnreadable(const QIODevice &device, const QString &fileName)
{
    const auto *file = qobject_cast<const QFileDevice *>(&device);
    throw FileError(
        QStringLiteral("Die Datei „%1“ lässt sich nicht lesen: %2.")
            .arg(fileName, file != nullptr ? fileProblem(*file) : QStringLiteral("Lesefehler")));
}

namespace {

// The scan looks for the date field together with the line end before it, so that a hit is a
// line start by construction, and the library's search, which finds the first byte of what it
// seeks before it compares the rest (with memchr in libstdc++), jumps from one line end to the
// next. The first line, with no line end before it, is compared on its own.

// The first line end in `bytes` that the date field follows, as `nachCr` and `nachLf` hold it
// after either line end, or npos. Lines may end in CR, LF or CR LF, even mixed in one file: the
// earlier hit counts, so the search for the line feed ends where a carriage return was found.
std::size_t firstLineWith(std::string_view bytes, std::string_view afterCr,
                          std::string_view afterLf)
{
    const std::size_t cr = bytes.find(afterCr);
    const std::size_t lf =
        bytes.substr(0, cr == std::string_view::npos ? cr : cr + afterLf.size() - 1).find(afterLf);
    return std::min(cr, lf);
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
            throwUnreadable(device, fileName);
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

std::optional<Line> findLine(QIODevice &device, QByteArrayView date, const QString &fileName,
                             qsizetype limit)
{
    // A date field holds no tab and no line end, so such a text never matches.
    if (date.isEmpty() || std::any_of(date.begin(), date.end(),
                                      [](char c) { return c == '\t' || c == '\r' || c == '\n'; })) {
        return std::nullopt;
    }
    const std::string field = std::string(date.data(), size_t(date.size())) + '\t';
    const std::string afterCr = '\r' + field;
    const std::string afterLf = '\n' + field;

    // Each read fills the buffer behind the last bytes of the read before, where a line end may
    // stand that a date field completed by this read follows.
    const qsizetype kept = qsizetype(field.size());
    constexpr qsizetype chunk = 64 * 1024;
    QVarLengthArray<char, chunk + 64> buffer(kept + chunk);
    char *const begin = buffer.data();
    qsizetype filled = 0;
    bool atStart = true; // the buffer starts with the first byte of the device, a line start
    for (;;) {
        const qint64 got = device.read(begin + filled, buffer.size() - filled);
        if (got < 0) {
            throwUnreadable(device, fileName);
        }
        if (got == 0) {
            return std::nullopt;
        }
        filled += got;
        if (atStart && filled < kept) {
            continue;
        }
        const std::string_view bytes(begin, size_t(filled));
        std::size_t at = std::string_view::npos;
        if (atStart && bytes.starts_with(field)) {
            at = 0;
        } else if (const std::size_t end = firstLineWith(bytes, afterCr, afterLf);
                   end != std::string_view::npos) {
            at = end + 1;
        }
        atStart = false;
        if (at == std::string_view::npos) {
            std::memmove(begin, begin + filled - kept, size_t(kept));
            filled = kept;
            continue;
        }
        // The matched line, up to its line end or the end of the file, but no further than one
        // byte past the limit: that byte tells a line that goes on.
        const char *const p = begin + at;
        const char *const end = begin + filled;
        const qsizetype room =
            std::clamp<qsizetype>(limit, 0, std::numeric_limits<qsizetype>::max() - 1) + 1;
        const char *const cap = end - p > room ? p + room : end;
        const char *const stop = lineEnd(std::min(p + kept, cap), cap);
        QByteArray line(p, stop - p);
        if (stop == end) {
            appendRestOfLine(device, line, room, begin, buffer.size(), fileName);
        }
        const bool truncated = line.size() == room;
        if (truncated) {
            line.chop(1);
        }
        return Line{line, truncated};
    }
}
