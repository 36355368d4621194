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

// Runs while the application object is being made, before any window exists. The filter is
// installed once that has been made: one installed while Qt still sets itself up costs the
// start about 5 ms and 1 MiB, which would count against the program.
void watchForFirstPaint()
{
    QMetaObject::invokeMethod(
        qApp, [] { qApp->installEventFilter(new FirstPaint(qApp)); }, Qt::QueuedConnection);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchForFirstPaint)
