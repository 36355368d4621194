/*
 * Joins the date line's non-empty lines and the watchword, each with its white space collapsed,
 * into one text whose pieces are separated as sentences.
 */
#include "core/data/DayAnnouncement.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

bool endsSentence(const QString &text)
{
    return !text.isEmpty() && QStringLiteral(".!?:;…").contains(text.back());
}

} // namespace

QString dayAnnouncement(const QString &dateLine, const QString &watchwordText)
{
    // A run of CR and LF is one break; lines that are empty or hold only white space are dropped
    // below.
    static const QRegularExpression lineEnd(QStringLiteral("[\r\n]+"));
    QStringList parts;
    for (const QString &line : dateLine.split(lineEnd)) {
        if (const QString part = line.simplified(); !part.isEmpty()) {
            parts << part;
        }
    }
    if (const QString watchword = watchwordText.simplified(); !watchword.isEmpty()) {
        parts << watchword;
    }

    QString announcement;
    for (const QString &part : parts) {
        if (!announcement.isEmpty()) {
            // A text ending in a sentence mark gets only a space before the next piece, any other
            // gets ". ": "Dienstag, 05.03.2024" then "Sonntag Okuli" gives "Dienstag, 05.03.2024.
            // Sonntag Okuli".
            announcement += endsSentence(announcement) ? QStringLiteral(" ") : QStringLiteral(". ");
        }
        announcement += part;
    }
    return announcement;
}
