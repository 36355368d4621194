#include "widgets/TextArea.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cmath>

TextArea::TextArea(QWidget *parent) : QTextEdit(parent)
{
    setReadOnly(true);
    setAcceptRichText(false);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setLineWrapMode(QTextEdit::WidgetWidth);
    // Read-only texts: Tab moves on to the next control instead of being typed.
    setTabChangesFocus(true);
    setFocusPolicy(Qt::StrongFocus);
    // A plain box keeps one point for the frame whatever the style; paintFrame draws it.
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
}

void TextArea::setFontSize(float pixels, double mainScreenFactor)
{
    m_fontSize = pixels;
    m_mainScreenFactor = mainScreenFactor > 0 ? mainScreenFactor : 1.0;
    applyFont();
}

int TextArea::drawnPixelSize() const
{
    if (!(m_fontSize > 0)) {
        return 0;
    }
    // A positive size below one pixel still draws small, not at the default size.
    return std::max(1, int(std::lround(std::min<double>(m_fontSize, largestDrawnSize))));
}

void TextArea::applyFont()
{
    QFont font = QApplication::font(this);
    if (const int pixels = drawnPixelSize(); pixels > 0) {
        // Qt lays out in logical pixels, on every screen the same size beside the labels.
        font.setPixelSize(std::max(1, int(std::lround(pixels / m_mainScreenFactor))));
    }
    setFont(font);
}

// Qt 6.4: a frame is stroked as lines (qDrawPlainRect for a plain box, Fusion's panel), which fall
// on half device pixels at 150 % and 175 %; no later Qt is known to fill them: the frame test at
// every scale factor tells whether Qt's own frame would do.
void TextArea::paintFrame()
{
    // Filled bands, not stroked lines: a band one point wide always covers at least one whole
    // device pixel that the text's background, which begins where the band ends, leaves free.
    QPainter painter(this);
    const QColor line = palette().color(QPalette::Mid);
    for (const QRect &band : QRegion(rect()).subtracted(contentsRect())) {
        painter.fillRect(band, line);
    }
}

bool TextArea::event(QEvent *event)
{
    // The scroll area's own paint event draws nothing but the frame (there is never a corner
    // between two scroll bars); the text is painted in the viewport.
    if (event->type() == QEvent::Paint) {
        paintFrame();
        return true;
    }
    // "Select all" is not offered in the main window, so the areas leave Ctrl+A alone.
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent *>(event)->matches(QKeySequence::SelectAll)) {
        event->ignore();
        return true;
    }
    return QTextEdit::event(event);
}

void TextArea::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::SelectAll)) {
        event->ignore();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void TextArea::contextMenuEvent(QContextMenuEvent *event)
{
    // Qt's menu for a read-only text, in German with Qt's translation: "Kopieren" (enabled with
    // a selection) and "Alles auswählen", which the window never offers.
    QMenu *menu = createStandardContextMenu(event->pos());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Qt 6.4: the action is known only by the object name QWidgetTextControl gives it; Qt has no
    // public way to leave it out (later versions keep the name); the context-menu test shows it.
    for (QAction *item : menu->actions()) {
        if (item->objectName() == QLatin1String("select-all")) {
            menu->removeAction(item);
            delete item;
        }
    }
    // No separator may be left at the end.
    while (!menu->actions().isEmpty() && menu->actions().constLast()->isSeparator()) {
        QAction *separator = menu->actions().constLast();
        menu->removeAction(separator);
        delete separator;
    }
    menu->popup(event->globalPos());
    event->accept();
}
