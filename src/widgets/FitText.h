#pragma once

#include <QFont>
#include <QString>

// The controls of the main window have fixed sizes. With a large desktop font a caption would
// be cut off; it is drawn a little smaller instead, never below a readable size.
QFont fontToFit(QFont font, const QString &text, int width);

// The room a push button leaves its caption.
int captionWidth(int buttonWidth);

class QPushButton;
// Gives a button the font in which its caption fits.
void fitCaption(QPushButton *button);
