#pragma once

#include <QString>
#include <QWidget>

class QLabel;

// A label for the program's own texts, whose line break is a carriage return: it shows such a
// text with its lines broken and gives back exactly the text it was given. It holds its QLabel
// instead of being one, so that no text reaches the label past the line-break handling; screen
// readers find the label inside and read it as what it shows.
class TextLabel : public QWidget {
    Q_OBJECT
public:
    explicit TextLabel(const QString &text, QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return m_text; }
    // The text as drawn, its lines broken at line feeds.
    QString shownText() const;

    void setAlignment(Qt::Alignment alignment);
    Qt::Alignment alignment() const;
    void setWordWrap(bool wrap);

    // A single-line label whose text is drawn smaller where it would not fit its width.
    void setShrinkToFit(bool shrink);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fit();

    QLabel *const m_label;
    QString m_text;
    bool m_shrinkToFit = false;
    QFont m_fullFont;
};
