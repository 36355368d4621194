#include "app/EmergencySave.h"

#include <QFile>
#include <QFileInfo>
#include <QtGlobal>
#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Everything the write needs, as plain bytes with their terminating zeros.
struct Prepared {
    std::array<char, PATH_MAX> path{};
    std::array<char, PATH_MAX + 32> temporary{};
    std::array<char, 64> content{};
    std::size_t contentSize = 0;
};

// Two buffers, so that the user-interface thread fills one while the other stays whole for a
// write that a dying display may start on another thread.
std::array<Prepared, 2> buffers;
std::size_t nextBuffer = 0;
std::atomic<const Prepared *> kept{nullptr};
// Calls of writeNow() under way. Wayland's plugin meets the broken connection on its reading
// thread and on the user-interface thread at once, and the second ends the program with _exit()
// while the first still writes: so a call that finds nothing to write waits for one that does.
std::atomic<int> underWay{0};

QtMessageHandler previousHandler = nullptr;

bool copyInto(char *target, std::size_t capacity, const QByteArray &bytes)
{
    if (bytes.isEmpty() || std::size_t(bytes.size()) >= capacity || bytes.contains('\0')) {
        return false;
    }
    std::memcpy(target, bytes.constData(), std::size_t(bytes.size()));
    target[bytes.size()] = '\0';
    return true;
}

bool writeAll(int fd, const char *bytes, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes += written;
        size -= std::size_t(written);
    }
    return true;
}

// The new file gets the old one's permissions; a first one those that the umask leaves.
int createTemporary(const Prepared &prepared)
{
    struct stat old {};
    const bool hadFile = ::stat(prepared.path.data(), &old) == 0;
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;
    int fd = ::open(prepared.temporary.data(), flags, 0666);
    if (fd < 0 && errno == EEXIST) {
        // Left behind by an earlier run that had the same process id and was killed mid-write.
        ::unlink(prepared.temporary.data());
        fd = ::open(prepared.temporary.data(), flags, 0666);
    }
    if (fd >= 0 && hadFile && ::fchmod(fd, old.st_mode & 07777) != 0) {
        ::close(fd);
        ::unlink(prepared.temporary.data());
        return -1;
    }
    return fd;
}

bool replaceFile(const Prepared &prepared)
{
    const int fd = createTemporary(prepared);
    if (fd < 0) {
        return false;
    }
    bool whole = writeAll(fd, prepared.content.data(), prepared.contentSize) && ::fsync(fd) == 0;
    whole = ::close(fd) == 0 && whole;
    if (!whole || ::rename(prepared.temporary.data(), prepared.path.data()) != 0) {
        ::unlink(prepared.temporary.data());
        return false;
    }
    return true;
}

void writeAtExit()
{
    EmergencySave::writeNow();
}

// Qt 6.4's platform plugins say these words right before they end the program because the
// display connection broke: xcb in QXcbConnection::processXcbEvents (then exit(1), which the
// exit handler also meets), Wayland in QWaylandDisplay::checkWaylandError (then _exit(1), which
// nothing meets).
bool displayConnectionLost(QtMsgType type, const QString &message)
{
    return type == QtWarningMsg && (message.startsWith(u"The X11 connection broke") ||
                                    message.startsWith(u"The Wayland connection"));
}

void onMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (displayConnectionLost(type, message)) {
        EmergencySave::writeNow();
    }
    previousHandler(type, context, message);
}

void hookIntoTheEnd()
{
    static bool hooked = false;
    if (hooked) {
        return;
    }
    hooked = true;
    // Qt hands back its default handler when no other was installed.
    previousHandler = qInstallMessageHandler(onMessage);
    std::atexit(writeAtExit);
}

} // namespace

void EmergencySave::keep(const QString &path, const QByteArray &line)
{
    if (path.isEmpty()) {
        kept.store(nullptr);
        return;
    }
    hookIntoTheEnd();
    // A link in place of the file is followed, as the orderly save follows it.
    const QFileInfo info(path);
    const QByteArray target = QFile::encodeName(
        info.isSymLink() && info.exists() ? info.canonicalFilePath() : info.absoluteFilePath());
    const QByteArray temporary = target + '.' + QByteArray::number(qint64(::getpid())) + ".tmp";

    Prepared &prepared = buffers[nextBuffer];
    if (!copyInto(prepared.path.data(), prepared.path.size(), target) ||
        !copyInto(prepared.temporary.data(), prepared.temporary.size(), temporary) ||
        !copyInto(prepared.content.data(), prepared.content.size(), line + '\n')) {
        kept.store(nullptr);
        return;
    }
    prepared.contentSize = std::size_t(line.size()) + 1;
    kept.store(&prepared);
    nextBuffer = 1 - nextBuffer;
}

bool EmergencySave::writeNow()
{
    underWay.fetch_add(1);
    const Prepared *prepared = kept.exchange(nullptr);
    const bool written = prepared != nullptr && replaceFile(*prepared);
    underWay.fetch_sub(1);
    // Bounded, so that a write stuck on a dead disk cannot keep the program from ending.
    const struct timespec step {
        0, 1000000
    };
    for (int i = 0; prepared == nullptr && underWay.load() > 0 && i < 5000; ++i) {
        ::nanosleep(&step, nullptr);
    }
    return written;
}
