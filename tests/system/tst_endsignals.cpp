// SIGTERM, SIGHUP and SIGINT, raised in this process, arrive as requests on the event loop.

#include "system/EndSignals.h"

#include <QEventLoop>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <csignal>

namespace {

// Handles the first request by raising another signal and waiting for it in a nested event
// loop, as a handler does that shows a message box.
class NestedHandler : public QObject {
public:
    explicit NestedHandler(int signal) : m_signal(signal) {}

    void onRequest()
    {
        ++requests;
        if (requests > 1) {
            m_loop.quit();
            return;
        }
        QTimer::singleShot(10000, &m_loop, &QEventLoop::quit);
        std::raise(m_signal);
        m_loop.exec();
        secondSeenInside = requests > 1;
    }

    int requests = 0;
    bool secondSeenInside = false;

private:
    int m_signal;
    QEventLoop m_loop;
};

struct sigaction dispositionOf(int signal)
{
    struct sigaction action {};
    sigaction(signal, nullptr, &action);
    return action;
}

} // namespace

class TestEndSignals : public QObject {
    Q_OBJECT
private slots:
    void eachSignalIsARequest_data();
    void eachSignalIsARequest();
    void aRequestReachesAHandlerThatIsStillBusy();
    void anIgnoredSignalStaysIgnored();
};

void TestEndSignals::eachSignalIsARequest_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM: logout, kill") << SIGTERM;
    QTest::newRow("SIGHUP: the terminal went away") << SIGHUP;
    QTest::newRow("SIGINT: Ctrl+C") << SIGINT;
}

void TestEndSignals::eachSignalIsARequest()
{
    QFETCH(int, signal);
    const auto before = dispositionOf(signal).sa_handler;
    {
        const auto listener = listenForEndSignals();
        QSignalSpy requests(listener.get(), &EndSignals::endRequested);
        std::raise(signal);
        QVERIFY(requests.wait(10000));
        QCOMPARE(requests.count(), 1);

        // Two that come before the event loop looks are one request.
        std::raise(signal);
        std::raise(signal);
        QVERIFY(requests.wait(10000));
        QCOMPARE(requests.count(), 2);
    }
    // Once nobody listens, the signal has its earlier handling back.
    QVERIFY(dispositionOf(signal).sa_handler == before);
}

void TestEndSignals::aRequestReachesAHandlerThatIsStillBusy()
{
    const auto listener = listenForEndSignals();
    NestedHandler handler(SIGTERM);
    connect(listener.get(), &EndSignals::endRequested, &handler, &NestedHandler::onRequest);
    QSignalSpy requests(listener.get(), &EndSignals::endRequested);
    std::raise(SIGTERM);
    QVERIFY(requests.wait(10000));
    QVERIFY(handler.secondSeenInside);
    QCOMPARE(handler.requests, 2);
}

void TestEndSignals::anIgnoredSignalStaysIgnored()
{
    // As under nohup: whoever started the program chose to ignore the hangup.
    const auto before = std::signal(SIGHUP, SIG_IGN);
    {
        const auto listener = listenForEndSignals();
        QVERIFY(dispositionOf(SIGHUP).sa_handler == SIG_IGN);
        QVERIFY(dispositionOf(SIGTERM).sa_handler != SIG_DFL);
    }
    QVERIFY(dispositionOf(SIGHUP).sa_handler == SIG_IGN);
    std::signal(SIGHUP, before);
}

QTEST_MAIN(TestEndSignals)
#include "tst_endsignals.moc"
