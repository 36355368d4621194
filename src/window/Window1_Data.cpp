#include "core/data/DataFile.h"
#include "core/data/Record.h"
#include "system/Platform.h"
#include "widgets/TextArea.h"
#include "widgets/TextLabel.h"
#include "widgets/Window2.h"
#include "window/Window1.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTextDocument>

bool Window1::Losungsfile_einlesen(const QString &date)
{
    const QString name = dataFileName(date, Jahreszahl);
    if (name.isEmpty()) {
        return false;
    }
    const QString path = QDir(resourcesFolder(m_platform.executablePath())).filePath(name);
    if (!QFileInfo::exists(path)) {
        m_platform.beep();
        m_missingDataOnScreen = true;
        m_platform.showModal(window2());
        m_missingDataOnScreen = false;
        endBy(Ending::Way::MissingData);
        return false;
    }

    std::optional<Line> line;
    {
        // From here on a failure is no missing file but one that is there and cannot be read
        // (or has just gone): the message names it with its folder. Only a regular file is
        // opened; a pipe or a device in its place could keep the scan waiting for ever.
        const QString shown = QDir::toNativeSeparators(path);
        QFile file(path);
        if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
            throwUnreadable(file, shown);
        }
        // Date texts are plain ASCII, so they compare with the file's bytes as they are.
        line = findLine(file, date.toLatin1(), shown);
    }

    if (!line) {
        Datum()->setText(g_datum);
        Losungsvers()->setText(QStringLiteral("Losung: ?"));
        Losungstext()->setPlainText(QStringLiteral("???"));
        Lehrtextvers()->setText(QStringLiteral("Lehrtext: ?"));
        Lehrtext()->setPlainText(QStringLiteral("???"));
        return false;
    }

    const Record record = shownRecord(line->bytes, line->truncated);
    Datum()->setText(dateLine(record));
    Losungsvers()->setText(watchwordReferenceLine(record));
    Losungstext()->setPlainText(record.watchwordText);
    Lehrtextvers()->setText(doctrinalReferenceLine(record));
    Lehrtext()->setPlainText(record.doctrinalText);
    Blindfeld()->setPlainText(copyText(record));
    return true;
}

void Window1::Kopieren()
{
    // The raw text, not toPlainText(): that would turn the data's non-breaking spaces into
    // blanks. Each carriage return of the copy text became a paragraph of Blindfeld.
    QString text = Blindfeld()->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    // Empty before the first day was found: the clipboard keeps what it had.
    if (text.isEmpty()) {
        return;
    }
    // Qt hands a line feed to the clipboard as the platform's plain-text line break.
    QGuiApplication::clipboard()->setText(text);
}
