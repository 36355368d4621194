#include "core/data/Record.h"

#include "core/data/MacRoman.h"

#include <QByteArray>
#include <QStringView>
#include <algorithm>
#include <array>

namespace {

// The seven fields of a line, as views into it.
template <typename View> using Fields = std::array<View, 7>;

// Position of the next `c` at or after `from`, or the line's length when there is none: a
// missing separator ends the field at the end of the line.
template <typename View, typename Char> qsizetype findOrEnd(View line, Char c, qsizetype from)
{
    if (from > line.size()) {
        return line.size();
    }
    const qsizetype at = line.indexOf(c, from);
    return at < 0 ? line.size() : at;
}

template <typename View> View between(View line, qsizetype begin, qsizetype end)
{
    if (begin >= end || begin >= line.size()) {
        return {};
    }
    return line.sliced(begin, end - begin);
}

// Takes a line apart, as text or, for the window, as the bytes of the file: tab and double quote
// are the same in both, so both give the same positions.
template <typename View, typename Char>
Fields<View> fieldsOf(View line, Char tab, Char quote, bool truncated)
{
    Fields<View> f;
    const qsizetype t1 = findOrEnd(line, tab, 0);
    const qsizetype t2 = findOrEnd(line, tab, t1 + 1);
    const qsizetype t3 = findOrEnd(line, tab, t2 + 1);
    const qsizetype t4 = findOrEnd(line, tab, t3 + 1);
    f[0] = between(line, 0, t1);
    f[1] = between(line, t1 + 1, t2);
    f[2] = between(line, t2 + 1, t3);
    f[3] = between(line, t3 + 1, t4);

    // The watchword text: quoted up to the next quote, whatever stands between that quote and
    // the next tab is skipped; unquoted up to the next tab.
    qsizetype q = 0;
    if (t4 + 1 < line.size() && line[t4 + 1] == quote) {
        q = findOrEnd(line, quote, t4 + 2);
        f[4] = between(line, t4 + 2, q);
    } else {
        q = findOrEnd(line, tab, t4 + 1);
        f[4] = between(line, t4 + 1, q);
    }
    const qsizetype t5 = findOrEnd(line, tab, q);
    const qsizetype t6 = findOrEnd(line, tab, t5 + 1);
    f[5] = between(line, t5 + 1, t6);

    // The doctrinal text is the rest of the line; when quoted, its first and last characters
    // are dropped, whatever the last one is -- unless the line was cut, where only a closing
    // quote that was read is one.
    if (t6 + 1 < line.size() && line[t6 + 1] == quote) {
        const bool closed = !truncated || (line.size() > t6 + 2 && line.back() == quote);
        f[6] = between(line, t6 + 2, closed ? line.size() - 1 : line.size());
    } else {
        f[6] = between(line, t6 + 1, line.size());
    }
    return f;
}

template <typename View, typename Decode> Record recordOf(const Fields<View> &f, Decode decode)
{
    return Record{decode(f[0]), decode(f[1]), decode(f[2]), decode(f[3]),
                  decode(f[4]), decode(f[5]), decode(f[6])};
}

bool isLeftOut(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && byte != '\t') || byte == 0x7f;
}

} // namespace

Record parseRecord(const QString &line, bool truncated)
{
    return recordOf(fieldsOf(QStringView(line), QChar(u'\t'), QChar(u'"'), truncated),
                    [](QStringView field) { return field.toString(); });
}

Record shownRecord(QByteArrayView line, bool truncated)
{
    if (!truncated) {
        return parseRecord(fromMacRoman(line));
    }
    // Left out before the line is taken apart, so that a closing quote followed by NUL bytes is
    // still the line's last character. Most lines hold none and need no copy.
    QByteArray kept;
    if (std::any_of(line.begin(), line.end(), isLeftOut)) {
        kept.resize(line.size());
        kept.truncate(std::remove_copy_if(line.begin(), line.end(), kept.begin(), isLeftOut) -
                      kept.begin());
        line = kept;
    }
    // Only what is shown of a field is decoded.
    return recordOf(fieldsOf(line, '\t', '"', truncated), [](QByteArrayView field) {
        return fromMacRoman(field.first(std::min(field.size(), fieldLimit)));
    });
}

QString dateLine(const Record &record)
{
    return record.dayName + QStringLiteral(", ") + record.date + lineBreak + record.sundayName;
}

QString watchwordReferenceLine(const Record &record)
{
    return QStringLiteral("Losung: ") + record.watchwordReference;
}

QString doctrinalReferenceLine(const Record &record)
{
    return QStringLiteral("Lehrtext: ") + record.doctrinalReference;
}

QString copyText(const Record &record)
{
    const QString paragraph = QString(lineBreak) + lineBreak;
    return QStringLiteral("Losung und Lehrtext für ") + record.dayName + QStringLiteral(", ") +
           record.date + u' ' + lineBreak + record.sundayName + paragraph +
           watchwordReferenceLine(record) + lineBreak + record.watchwordText + paragraph +
           doctrinalReferenceLine(record) + lineBreak + record.doctrinalText;
}
