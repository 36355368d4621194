/*
 * Builds one spoken line from a day's date text and its text: each nonblank line is squeezed to
 * single spaces, and the parts are joined with ". " unless the text so far already ends a
 * sentence.
 */
#include "core/data/Ansage.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

bool endetSatz(const QString &text)
{
    return !text.isEmpty() && QStringLiteral(".!?:;…").contains(text.back());
}

} // namespace

QString tagesAnsage(const QString &datumZeile, const QString &losungstext)
{
    static const QRegularExpression zeilenende(QStringLiteral("[\r\n]+"));
    QStringList teile;
    for (const QString &zeile : datumZeile.split(zeilenende)) {
        if (const QString teil = zeile.simplified(); !teil.isEmpty()) {
            teile << teil;
        }
    }
    if (const QString losung = losungstext.simplified(); !losung.isEmpty()) {
        teile << losung;
    }

    QString ansage;
    for (const QString &teil : teile) {
        if (!ansage.isEmpty()) {
            // After a part ending in "?" or ":" only a space is added.
            ansage += endetSatz(ansage) ? QStringLiteral(" ") : QStringLiteral(". ");
        }
        ansage += teil;
    }
    return ansage;
}
