#include "data/Record.h"

namespace {

constexpr QChar tab = u'\t';
constexpr QChar quote = u'"';

// Position of the next `c` at or after `from`, or the line's length when there is none: a
// missing separator ends the field at the end of the line.
qsizetype findOrEnd(const QString &line, QChar c, qsizetype from)
{
    if (from > line.size()) {
        return line.size();
    }
    const qsizetype at = line.indexOf(c, from);
    return at < 0 ? line.size() : at;
}

QString between(const QString &line, qsizetype begin, qsizetype end)
{
    if (begin >= end || begin >= line.size()) {
        return {};
    }
    return line.mid(begin, end - begin);
}

} // namespace

Record parseRecord(const QString &line)
{
    Record r;
    const qsizetype t1 = findOrEnd(line, tab, 0);
    const qsizetype t2 = findOrEnd(line, tab, t1 + 1);
    const qsizetype t3 = findOrEnd(line, tab, t2 + 1);
    const qsizetype t4 = findOrEnd(line, tab, t3 + 1);
    r.datum = between(line, 0, t1);
    r.wochentag = between(line, t1 + 1, t2);
    r.sonntag = between(line, t2 + 1, t3);
    r.losungsvers = between(line, t3 + 1, t4);

    // The watchword text: quoted up to the next quote, whatever stands between that quote and
    // the next tab is skipped; unquoted up to the next tab.
    qsizetype q = 0;
    if (t4 + 1 < line.size() && line[t4 + 1] == quote) {
        q = findOrEnd(line, quote, t4 + 2);
        r.losungstext = between(line, t4 + 2, q);
    } else {
        q = findOrEnd(line, tab, t4 + 1);
        r.losungstext = between(line, t4 + 1, q);
    }
    const qsizetype t5 = findOrEnd(line, tab, q);
    const qsizetype t6 = findOrEnd(line, tab, t5 + 1);
    r.lehrtextvers = between(line, t5 + 1, t6);

    // The doctrinal text is the rest of the line; when quoted, its first and last characters
    // are dropped, whatever the last one is.
    if (t6 + 1 < line.size() && line[t6 + 1] == quote) {
        r.lehrtext = between(line, t6 + 2, line.size() - 1);
    } else {
        r.lehrtext = between(line, t6 + 1, line.size());
    }
    return r;
}

QString datumZeile(const Record &record)
{
    return record.wochentag + QStringLiteral(", ") + record.datum + zeilenumbruch + record.sonntag;
}

QString losungsversZeile(const Record &record)
{
    return QStringLiteral("Losung: ") + record.losungsvers;
}

QString lehrtextversZeile(const Record &record)
{
    return QStringLiteral("Lehrtext: ") + record.lehrtextvers;
}

QString kopierText(const Record &record)
{
    const QString absatz = QString(zeilenumbruch) + zeilenumbruch;
    return QStringLiteral("Losung und Lehrtext für ") + record.wochentag + QStringLiteral(", ") +
           record.datum + u' ' + zeilenumbruch + record.sonntag + absatz +
           losungsversZeile(record) + zeilenumbruch + record.losungstext + absatz +
           lehrtextversZeile(record) + zeilenumbruch + record.lehrtext;
}
