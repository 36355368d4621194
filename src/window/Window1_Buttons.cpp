#include "system/Platform.h"
#include "widgets/TextArea.h"
#include "widgets/Window2.h"
#include "window/Window1.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <limits>

namespace {

// The size buttons never wrap around at the ends of the integer range.
qint64 plus(qint64 size, qint64 step)
{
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
    setTextSize(12);
}

void Window1::BevelButton2_Action()
{
    setTextSize(plus(Text_Size, -1));
}

void Window1::BevelButton3_Action()
{
    setTextSize(plus(Text_Size, +1));
}

void Window1::setTextSize(qint64 size)
{
    Text_Size = size;
    applyTextSize();
    // The only place the size changes after the start: what a dying display must not lose.
    prepareEmergencySave();
    // A user who cannot see the texts grow hears that the key worked, and how large they are.
    m_platform.announce(QStringLiteral("Textgröße %1").arg(Text_Size));
}

void Window1::applyTextSize()
{
    for (TextArea *area : {Lehrtext(), Losungstext()}) {
        const double factor = m_platform.screenScaleFactor();
        area->setFontSize(float(factor * double(Text_Size)), factor);
    }
}

void Window1::Infos()
{
    const QFileInfo page(f_info);
    const bool local = !f_info.isEmpty() && page.isFile();
    const QUrl url = local ? QUrl::fromLocalFile(page.absoluteFilePath())
                           : QUrl(Window2::homepage() + QStringLiteral("/infos") +
                                  QString::number(Jahreszahl) + QStringLiteral(".html"));
    if (!m_platform.openUrl(url)) {
        // Named, so that the user can open the page by other means.
        tell(QStringLiteral("Die Informationsseite „%1“ lässt sich nicht öffnen: Es fand "
                            "sich kein Browser, der sie zeigt.")
                 .arg(local ? QDir::toNativeSeparators(page.absoluteFilePath()) : url.toString()));
    }
}

void Window1::Info_Action()
{
    Infos();
}

void Window1::PushButton1_Action()
{
    endBy(Ending::Way::CloseButton);
}

void Window1::PushButton2_Action()
{
    Kopieren();
}
