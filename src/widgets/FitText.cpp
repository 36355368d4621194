/*
 * Shrinks a font in half-point steps until a text's widest line fits a width; fitCaption does this
 * for a button's caption, 8 pixels narrower than the button.
 */
#include "widgets/FitText.h"

#include <QFontMetricsF>
#include <QPushButton>
#include <QStringList>

namespace {

constexpr double smallestPointSize = 6.0;

double widestLine(const QFont &font, const QString &text)
{
    const QFontMetricsF metrics(font);
    double widest = 0;
    for (const QString &line : text.split(u'\n')) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    return widest;
}

} // namespace

QFont fontToFit(QFont font, const QString &text, int width)
{
    if (font.pointSizeF() <= 0) {
        return font; // a font given in pixels is the program's own choice
    }
    // Stops at 6 points even where the text is still too wide: 12 pt goes to 11.5, then 11, and so
    // on down to 6.
    while (widestLine(font, text) > width && font.pointSizeF() - 0.5 >= smallestPointSize) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
    }
    return font;
}

int captionWidth(int buttonWidth)
{
    return buttonWidth - 8;
}

void fitCaption(QPushButton *button)
{
    button->setFont(fontToFit(button->font(), button->text(), captionWidth(button->width())));
}
