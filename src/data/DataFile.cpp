#include "data/DataFile.h"

#include "data/FileError.h"

#include <QDir>
#include <QFileDevice>
#include <QFileInfo>
#include <QIODevice>
#include <array>
#include <cstring>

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

namespace {

// Streams the device through a fixed buffer. For each line it only looks at as many bytes as
// the date text has, plus the tab after it; only a matching line is collected whole.
class LineMatcher {
public:
    explicit LineMatcher(QByteArrayView datum) : m_datum(datum) {}

    // Feeds one chunk; true once a matching line is complete.
    bool feed(const char *data, qsizetype size)
    {
        const char *const end = data + size;
        while (data < end) {
            if (m_collecting) {
                const char *lineEnd = findLineEnd(data, end);
                m_line.append(data, lineEnd - data);
                if (lineEnd < end) {
                    return true;
                }
                return false;
            }
            if (m_skipping) {
                const char *lineEnd = findLineEnd(data, end);
                if (lineEnd == end) {
                    return false;
                }
                data = lineEnd + 1;
                startLine();
                continue;
            }
            // Comparing the start of a line with the date text and its tab.
            const char c = *data;
            if (c == '\r' || c == '\n') {
                ++data;
                startLine();
                continue;
            }
            const bool wanted = m_seen < m_datum.size() ? c == m_datum[m_seen] : c == '\t';
            if (!wanted) {
                m_skipping = true;
                continue;
            }
            ++m_seen;
            ++data;
            if (m_seen > m_datum.size()) {
                m_collecting = true;
                m_line = m_datum.toByteArray();
                m_line.append('\t');
            }
        }
        return false;
    }

    // At the end of the file: a matching last line needs no line end.
    bool matchedAtEnd() const { return m_collecting; }
    QByteArray line() const { return m_line; }

private:
    static const char *findLineEnd(const char *from, const char *end)
    {
        for (const char *p = from; p < end; ++p) {
            if (*p == '\r' || *p == '\n') {
                return p;
            }
        }
        return end;
    }

    void startLine()
    {
        m_seen = 0;
        m_skipping = false;
    }

    QByteArrayView m_datum;
    qsizetype m_seen = 0;
    bool m_skipping = false;
    bool m_collecting = false;
    QByteArray m_line;
};

} // namespace

std::optional<QByteArray> findeZeile(QIODevice &device, QByteArrayView datum,
                                     const QString &fileName)
{
    if (datum.isEmpty()) {
        return std::nullopt;
    }
    LineMatcher matcher(datum);
    std::array<char, 64 * 1024> buffer;
    for (;;) {
        const qint64 got = device.read(buffer.data(), qint64(buffer.size()));
        if (got < 0) {
            const auto *file = qobject_cast<const QFileDevice *>(&device);
            throw FileError(QStringLiteral("Die Datei „%1“ lässt sich nicht lesen: %2.")
                                .arg(fileName, file != nullptr ? fileProblem(*file)
                                                               : QStringLiteral("Lesefehler")));
        }
        if (got == 0) {
            break;
        }
        if (matcher.feed(buffer.data(), got)) {
            return matcher.line();
        }
    }
    if (matcher.matchedAtEnd()) {
        return matcher.line();
    }
    return std::nullopt;
}
