/*
 * Stores the given text unchanged and shows a copy whose carriage returns become line feeds; with
 * shrinking on, each new text refits the font to the label's current width.
 */
#include "ui/TextLabel.h"

#include "ui/FitText.h"

TextLabel::TextLabel(const QString &text, QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setText(text);
}

void TextLabel::setText(const QString &text)
{
    m_text = text;
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QLabel::setText(shown);
    fit();
}

void TextLabel::setShrinkToFit(bool shrink)
{
    m_shrinkToFit = shrink;
    m_fullFont = font();
    fit();
}

void TextLabel::fit()
{
    if (m_shrinkToFit) {
        setFont(fontToFit(m_fullFont, QLabel::text(), width()));
    }
}
