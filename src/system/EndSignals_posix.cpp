// The self-pipe: the signal handler writes one byte into a pipe, which a QSocketNotifier reads on
// the user-interface thread. The handler makes no Qt call and only uses write(), which is safe
// in a signal handler.

#include "system/EndSignals.h"

#include <QSocketNotifier>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::array<int, 3> endSignalNumbers{SIGTERM, SIGHUP, SIGINT};

// The pipe's write end while somebody listens, else -1. A lock-free atomic may be read in a
// signal handler.
std::atomic<int> writeEnd{-1};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void onEndSignal(int)
{
    const int savedErrno = errno;
    const int fd = writeEnd.load();
    if (fd >= 0) {
        const char byte = 1;
        // A full pipe already holds requests enough: this one may go.
        [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    }
    errno = savedErrno;
}

bool closeOnExecNonBlocking(int fd)
{
    const int fdFlags = ::fcntl(fd, F_GETFD);
    const int statusFlags = ::fcntl(fd, F_GETFL);
    return fdFlags != -1 && statusFlags != -1 && ::fcntl(fd, F_SETFD, fdFlags | FD_CLOEXEC) != -1 &&
           ::fcntl(fd, F_SETFL, statusFlags | O_NONBLOCK) != -1;
}

class PosixEndSignals final : public EndSignals {
public:
    PosixEndSignals()
    {
        // Without a pipe nobody could hear the signals: they keep their default, ending the
        // program at once, rather than being swallowed.
        if (::pipe(m_pipe.data()) != 0) {
            m_pipe = {-1, -1};
            return;
        }
        if (!closeOnExecNonBlocking(m_pipe[0]) || !closeOnExecNonBlocking(m_pipe[1])) {
            closePipe();
            return;
        }
        writeEnd.store(m_pipe[1]);
        m_notifier = std::make_unique<QSocketNotifier>(m_pipe[0], QSocketNotifier::Read);
        connect(m_notifier.get(), &QSocketNotifier::activated, this,
                &PosixEndSignals::takeRequests);

        struct sigaction action {};
        action.sa_handler = onEndSignal;
        sigemptyset(&action.sa_mask);
        // Reads and writes that a signal interrupts go on instead of failing with EINTR.
        action.sa_flags = SA_RESTART;
        for (std::size_t i = 0; i < endSignalNumbers.size(); ++i) {
            struct sigaction &before = m_before[i];
            m_caught[i] = ::sigaction(endSignalNumbers[i], nullptr, &before) == 0 &&
                          before.sa_handler != SIG_IGN &&
                          ::sigaction(endSignalNumbers[i], &action, nullptr) == 0;
        }
    }

    ~PosixEndSignals() override
    {
        for (std::size_t i = 0; i < endSignalNumbers.size(); ++i) {
            if (m_caught[i]) {
                ::sigaction(endSignalNumbers[i], &m_before[i], nullptr);
            }
        }
        writeEnd.store(-1);
        // The notifier goes before the descriptor it watches.
        m_notifier.reset();
        closePipe();
    }

    PosixEndSignals(const PosixEndSignals &) = delete;
    PosixEndSignals &operator=(const PosixEndSignals &) = delete;

private:
    void takeRequests()
    {
        std::array<char, 64> bytes{};
        while (::read(m_pipe[0], bytes.data(), bytes.size()) > 0) {
        }
        QMetaObject::invokeMethod(this, &EndSignals::endRequested, Qt::QueuedConnection);
    }

    void closePipe()
    {
        for (int &fd : m_pipe) {
            if (fd >= 0) {
                ::close(fd);
                fd = -1;
            }
        }
    }

    std::array<int, 2> m_pipe{-1, -1};
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::array<struct sigaction, endSignalNumbers.size()> m_before{};
    std::array<bool, endSignalNumbers.size()> m_caught{};
};

} // namespace

std::unique_ptr<EndSignals> listenForEndSignals()
{
    return std::make_unique<PosixEndSignals>();
}
