#include "FirstPaint.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace {

class FirstPaint final : public QObject {
public:
    FirstPaint(QWidget &window, QObject *parent) : QObject(parent), m_window(window) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            const auto *widget = qobject_cast<const QWidget *>(watched);
            if (widget != nullptr && widget->window() == &m_window) {
                m_seen = true;
                // This paint belongs to a repaint of the whole window; the rest of it, and the
                // flush to the window system, end before the event loop runs the timer.
                QTimer::singleShot(0, [] {
                    std::fputs("painted\n", stdout);
                    std::fflush(stdout);
                    std::_Exit(0);
                });
            }
        }
        return false;
    }

private:
    QWidget &m_window;
    bool m_seen = false;
};

} // namespace

void exitAfterFirstPaint(QWidget &window)
{
    qApp->installEventFilter(new FirstPaint(window, qApp));
}
