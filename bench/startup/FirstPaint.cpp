// Linked into the start-up benchmark's programs, the program itself among them (its own main()
// and sources, unchanged): once the first window has been painted and the picture handed to the
// window system, prints "painted" on standard output and ends the process at once, so that its
// peak memory is that of the shown window.

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace {

class FirstPaint final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen && qobject_cast<QWidget *>(watched)) {
            m_seen = true;
            // This paint belongs to a repaint of the whole window; the rest of it, and the flush
            // to the window system, end before the event loop runs the timer.
            QTimer::singleShot(0, [] {
                std::fputs("painted\n", stdout);
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    bool m_seen = false;
};

// Runs as the application object is made, before any window exists.
void watchForFirstPaint()
{
    qApp->installEventFilter(new FirstPaint(qApp));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchForFirstPaint)
