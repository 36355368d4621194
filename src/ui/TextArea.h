#pragma once

#include <QTextEdit>

// One of the two read-only text areas. It keeps its font size as the program computes it, in
// pixels, and draws with the nearest size that can be drawn: a size of zero or below draws at
// the default size, a huge one at the largest size that still makes sense in the window.
//
// Its context menu offers what the menu bar allows in the window: "Kopieren" while words are
// selected, and neither "Alles auswählen" nor anything that edits.
//
// It draws its own frame, one point wide on every side at every scale factor: a style that
// strokes the frame's lines along the control's edge loses them at 150 % and 175 %, where an
// edge falls on half a device pixel and the text's background is painted over it.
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
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void applyFont();
    void paintFrame();

    float m_fontSize = 0;
};
