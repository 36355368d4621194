/*
 * Wraps a plain-text QLabel that is kept filling this widget; setText keeps the given text and
 * shows a copy with line feeds in place of carriage returns.
 */
#include "widgets/TextLabel.h"

#include "widgets/FitText.h"

#include <QLabel>

TextLabel::TextLabel(const QString &text, QWidget *parent)
    : QWidget(parent), m_label(new QLabel(this))
{
    m_label->setTextFormat(Qt::PlainText);
    setText(text);
}

void TextLabel::setText(const QString &text)
{
    m_text = text;
    QString shown = text;
    // CRLF is replaced first, so "a\r\nb" becomes one break, not the two that turning each \r
    // alone would give.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    m_label->setText(shown);
    fit();
}

QString TextLabel::shownText() const
{
    return m_label->text();
}

void TextLabel::setAlignment(Qt::Alignment alignment)
{
    m_label->setAlignment(alignment);
}

Qt::Alignment TextLabel::alignment() const
{
    return m_label->alignment();
}

void TextLabel::setWordWrap(bool wrap)
{
    m_label->setWordWrap(wrap);
}

void TextLabel::setShrinkToFit(bool shrink)
{
    m_shrinkToFit = shrink;
    // The font at the time of this call is kept as the full size that each fit shrinks from.
    m_fullFont = font();
    fit();
}

void TextLabel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_label->setGeometry(rect());
}

void TextLabel::fit()
{
    // On this widget, whose font the label takes on, so that font() tells the size drawn.
    if (m_shrinkToFit) {
        setFont(fontToFit(m_fullFont, m_label->text(), width()));
    }
}
