// Arbitrary bytes as the preferences file: its first line (readFirstLine, read from a real file),
// the stored size (sizeFromLine) and the lenient number (leadingNumber). Besides the
// sanitizers, the number is checked against the C library's strtod wherever the two read the
// same characters, and the size written back for any value reads back the same.

#include "core/files/FileError.h"
#include "core/prefs/PrefsFile.h"
#include "core/prefs/PrefsLine.h"

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace {

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "finding: %s\n", what);
    std::abort();
}

QString prefsPath;
std::string prefsPathBytes;

void writeFile(const uint8_t *data, size_t size)
{
    FILE *file = std::fopen(prefsPathBytes.c_str(), "wb");
    if (file == nullptr || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) {
        fail("the test cannot write its temporary file");
    }
}

// strtod on the same text, where it reads only what the lenient reading knows: blanks, sign,
// digits, point and exponent (so not "inf", "nan", hexadecimal or other white space).
void compareWithStrtod(const QByteArray &text, qint64 value)
{
    const std::string s(text.constData(), size_t(text.size()));
    const char *begin = s.c_str();
    char *end = nullptr;
    const double reference = std::strtod(begin, &end);
    for (const char *p = begin; p < end; ++p) {
        if (std::strchr("0123456789+-.eE \t", *p) == nullptr) {
            return;
        }
    }
    // strtod skips every kind of white space, the lenient reading only blanks and tabs.
    const char *first = begin;
    while (*first == ' ' || *first == '\t') {
        ++first;
    }
    if (end > begin && std::strchr("0123456789+-.", *first) == nullptr) {
        return;
    }
    // Held at the ends of the 64-bit range, as the lenient reading does.
    const long double truncated = std::clamp(std::trunc((long double)reference),
                                             (long double)std::numeric_limits<qint64>::min(),
                                             (long double)std::numeric_limits<qint64>::max());
    if (std::fabs(reference) < 9007199254740992.0) { // 2^53: every integer exact
        const qint64 whole = qint64(truncated);
        // A fraction just below a whole number may round up to it as a double; the lenient
        // reading cuts the written digits and stays one below.
        const bool roundedUp = reference == std::trunc(reference) && whole != 0 &&
                               value == whole - (whole > 0 ? 1 : -1);
        if (value != whole && !roundedUp) {
            std::fprintf(stderr, "read %lld, strtod %.17g\n", (long long)value, reference);
            fail("the lenient number and strtod disagree");
        }
        return;
    }
    // Large whole numbers are read digit by digit; strtod rounds them to a double.
    if (std::fabs((long double)value - truncated) > std::fabs(truncated) * 1e-15L) {
        std::fprintf(stderr, "read %lld, strtod %.17g\n", (long long)value, reference);
        fail("a large number read far from strtod's value");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // In memory where the machine has such a folder: the file is rewritten for every input.
    const QString base =
        QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    static QTemporaryDir folder(base + QStringLiteral("/rurozedi-fuzz-XXXXXX"));
    if (!folder.isValid()) {
        fail("no temporary folder");
    }
    prefsPath = folder.filePath(QStringLiteral("ruzozade2024.prefs"));
    prefsPathBytes = QFile::encodeName(prefsPath).toStdString();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    writeFile(data, size);

    std::optional<QByteArray> line;
    try {
        line = readFirstLine(prefsPath);
    } catch (const FileError &) {
        fail("a readable file reported as unreadable");
    }
    if (!line) {
        fail("an existing file reported as missing");
    }
    if (!bytes.startsWith(*line) || line->contains('\r') || line->contains('\n')) {
        fail("the first line is not the file's start up to its first line end");
    }
    const qsizetype lineEnd = [&] {
        qsizetype i = 0;
        while (i < bytes.size() && bytes[i] != '\r' && bytes[i] != '\n') {
            ++i;
        }
        return i;
    }();
    // A very long line may be cut, but never so short that a size would not fit.
    if (line->size() != lineEnd && line->size() < 1024) {
        fail("the first line was cut short");
    }

    const std::optional<qint64> stored = sizeFromLine(*line);
    const bool ours = line->size() >= 5 && line->first(5).toLower() == "size=";
    if (stored.has_value() != ours) {
        fail("a line taken for ours that is not, or the other way round");
    }
    if (stored) {
        const qint64 n = leadingNumber(line->sliced(5));
        if (*stored != (n == 0 ? standardTextSize : n) || *stored == 0) {
            fail("the stored size is not the number after the key");
        }
    }

    const qint64 value = leadingNumber(bytes);
    compareWithStrtod(bytes, value);
    // Whatever size the program holds, the line it writes reads back as that size.
    if (sizeFromLine(lineFor(value)) != (value == 0 ? standardTextSize : value)) {
        fail("a written size does not read back");
    }
    return 0;
}
