#pragma once

#include <QTextEdit>

// One of the two read-only text areas. It keeps its font size as the program computes it, in
// pixels of the main screen, and draws with the nearest size that can be drawn: a size of zero
// or below draws at the default size, a huge one at the largest size that still makes sense in
// the window. The pixels are mapped to Qt's logical ones through the main screen's factor that
// the size was computed with, whatever screen the window is on: size 12 is drawn 12 logical
// pixels high, in the unit of the labels beside it, on every screen, and does not change when
// the window moves.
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
    // `pixels` in pixels of the main screen, whose scale factor is `mainScreenFactor`.
    void setFontSize(float pixels, double mainScreenFactor);

    // The pixel size the text is drawn with, in pixels of the main screen; 0 for the default
    // size.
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
    double m_mainScreenFactor = 1;
};
