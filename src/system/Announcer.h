#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

// Tells a screen reader short texts that the user did not move the focus to, such as the new
// day after Alt+Right, without moving the focus. How, and why that way, is told in
// Announcer.cpp.
class Announcer {
public:
    // Says `text` from inside `window`, the main window; nothing when there is no window yet or
    // it is not shown.
    void announce(QWidget *window, const QString &text);

private:
    QPointer<QWidget> m_notice;
};
