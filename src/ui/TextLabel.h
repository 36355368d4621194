#pragma once

#include <QLabel>

// A label that breaks its line at a carriage return, the line break of the program's own texts,
// and gives back exactly the text it was given. The accessible name follows what is shown.
class TextLabel : public QLabel {
    Q_OBJECT
public:
    explicit TextLabel(const QString &text, QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return m_text; }

    // A single-line label whose text is drawn smaller where it would not fit its width.
    void setShrinkToFit(bool shrink);

private:
    void fit();

    QString m_text;
    bool m_shrinkToFit = false;
    QFont m_fullFont;
};
