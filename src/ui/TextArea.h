#pragma once

#include <QTextEdit>

// One of the two read-only text areas. It keeps its font size as the program computes it, in
// pixels, and draws with the nearest size that can be drawn: a size of zero or below draws at
// the default size, a huge one at the largest size that still makes sense in the window.
class TextArea : public QTextEdit {
    Q_OBJECT
public:
    explicit TextArea(QWidget *parent = nullptr);

    float fontSize() const { return m_fontSize; }
    void setFontSize(float pixels);

    // The pixel size the text is drawn with, in device pixels; 0 for the default size.
    int drawnPixelSize() const;

    static constexpr int largestDrawnSize = 400;

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void applyFont();

    float m_fontSize = 0;
};
