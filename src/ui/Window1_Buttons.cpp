/*
 * Handles the main window's size, close, copy and info buttons: the three size buttons change
 * Text_Size and then apply it to both text areas, while the others pass on to the window's own
 * steps.
 */
#include "app/Platform.h"
#include "app/Window1.h"
#include "ui/Constants.h"
#include "ui/TextArea.h"

#include <QFileInfo>
#include <QUrl>
#include <limits>

namespace {

// The size buttons never wrap around at the ends of the integer range.
qint64 plus(qint64 size, qint64 step)
{
    // Saturating add: a Text_Size at the qint64 maximum plus 1 stays at the maximum instead of
    // wrapping to the minimum.
    if (step > 0 && size > std::numeric_limits<qint64>::max() - step) {
        return std::numeric_limits<qint64>::max();
    }
    if (step < 0 && size < std::numeric_limits<qint64>::min() - step) {
        return std::numeric_limits<qint64>::min();
    }
    return size + step;
}

} // namespace

void Window1::BevelButton1_Action()
{
    Text_Size = 12;
    Textgroesse_anwenden();
}

void Window1::BevelButton2_Action()
{
    Text_Size = plus(Text_Size, -1);
    Textgroesse_anwenden();
}

void Window1::BevelButton3_Action()
{
    Text_Size = plus(Text_Size, +1);
    Textgroesse_anwenden();
}

void Window1::Textgroesse_anwenden()
{
    for (TextArea *area : {Lehrtext(), Losungstext()}) {
        // The stored size is scaled by the screen's factor, e.g. 12 at factor 1.5 gives 18.
        const double size = m_platform.screenScaleFactor() * double(Text_Size);
        area->setFontSize(float(size));
    }
    notsicherungVorbereiten();
}

void Window1::Infos()
{
    const QFileInfo page(f_info);
    // An existing local page is opened first; otherwise the year's page below the homepage is
    // opened, e.g. "/infos2024.html" for Jahreszahl 2024.
    if (!f_info.isEmpty() && page.isFile()) {
        m_platform.openUrl(QUrl::fromLocalFile(page.absoluteFilePath()));
    } else {
        m_platform.openUrl(QUrl(Rurozedi::homepage + QStringLiteral("/infos") +
                                QString::number(Jahreszahl) + QStringLiteral(".html")));
    }
}

void Window1::Info_Action()
{
    Infos();
}

void Window1::PushButton1_Action()
{
    sichernUndBeenden();
}

void Window1::PushButton2_Action()
{
    Kopieren();
}
