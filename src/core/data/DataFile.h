#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>
#include <optional>

class QIODevice;

// The name of the data file that serves the year of a date text (its last four characters):
// the data year and the year before it have a file each, every other year has none (empty).
QString dataFileName(const QString &date, qint64 dataYear);

// The folder "Resources" in the parent of the folder that holds the executable. Throws a
// FileError when the executable has no folder two levels above it.
QString resourcesFolder(const QString &executablePath);

// Throws the FileError that says `fileName` cannot be read, with the reason `device` gives.
[[noreturn]] void throwUnreadable(const QIODevice &device, const QString &fileName);

// The most of a matched line that is read, in bytes. A real record is under 2 KB, and one with a
// doctrinal text of 3,000 characters still fits. A longer line is a damaged file (the NUL bytes
// that a crash or an interrupted copy leaves behind the last record, a file extended with a
// gigabyte of zeros, a runaway line), and what is shown of it must not cost memory and time that
// grow with it. A line just under the limit is shown as it is, so the limit also bounds what the
// text areas lay out: a run of NUL bytes or one word without a break costs them time that grows
// faster than its length.
inline constexpr qsizetype lineLimit = 4 * 1024;

// A matched line without its line end, at most as long as the limit it was read with.
struct Line {
    QByteArray bytes;
    bool truncated = false; // the line went on beyond `bytes`: they end at no real character

    friend bool operator==(const Line &, const Line &) = default;
};

// Reads `device` from its current position and returns the first line whose date field (the
// text before its first tab) equals `datum`. A line ends at CR, LF or CR LF. The date field is
// compared on the raw bytes, so only the matched line is kept, and of that only its first
// `grenze` bytes: reading stops one byte past them, which tells a longer line.
// Throws a FileError naming `fileName` when reading fails.
std::optional<Line> findLine(QIODevice &device, QByteArrayView date, const QString &fileName,
                             qsizetype limit = lineLimit);
