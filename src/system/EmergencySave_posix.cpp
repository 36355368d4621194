#include "system/EmergencySave.h"
#include "system/QtMessages.h"

#include <QFile>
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
    // Written over in place: the folder takes no new file.
    bool inPlace = false;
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

// As the save at the end writes a file whose folder takes no new one: the line over the old
// content from the start, then the file cut to its length.
bool writeInPlace(const Prepared &prepared)
{
    const int fd = ::open(prepared.path.data(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat status {};
    bool written = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
                   writeAll(fd, prepared.content.data(), prepared.contentSize) &&
                   ::fsync(fd) == 0 && ::ftruncate(fd, off_t(prepared.contentSize)) == 0;
    written = ::close(fd) == 0 && written;
    return written;
}

bool replaceFile(const Prepared &prepared)
{
    // What stood there when the save was prepared may have gone since: a regular file or
    // nothing is replaced, anything else stays.
    struct stat now {};
    if (::lstat(prepared.path.data(), &now) == 0 ? !S_ISREG(now.st_mode) : errno != ENOENT) {
        return false;
    }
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

// Qt 6.4: its platform plugins say these words right before they end the program because the
// display connection broke: xcb in QXcbConnection::processXcbEvents (then exit(1), which the
// exit handler also meets), Wayland in QWaylandDisplay::checkWaylandError (then _exit(1), which
// nothing meets). Both say them with qWarning, in Qt's default category; Qt has no public notice
// of a lost display. From Qt 6.6 the Wayland plugin keeps the words but ends with _exit(-1), or,
// with QT_WAYLAND_RECONNECT set, connects again and goes on. Should a later Qt change the words
// or the category, the end-to-end test of the dying display fails.
bool displayConnectionLost(QtMsgType type, const QString &message)
{
    return type == QtWarningMsg && (message.startsWith(u"The X11 connection broke") ||
                                    message.startsWith(u"The Wayland connection"));
}

// A watcher hears these words also where the user's logging rules switched warnings off.
void watchForLastWords(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (displayConnectionLost(type, message)) {
        EmergencySave::writeNow();
    }
}

} // namespace

void EmergencySave::hookIntoTheEnd()
{
    static bool hooked = false;
    if (hooked) {
        return;
    }
    hooked = true;
    QtMessages::watch(watchForLastWords);
    std::atexit(writeAtExit);
}

void EmergencySave::keep(const SavePlace &place, const QByteArray &line)
{
    if (place.target.isEmpty()) {
        kept.store(nullptr);
        return;
    }
    const QByteArray path = QFile::encodeName(place.target);
    const QByteArray temporary = path + '.' + QByteArray::number(qint64(::getpid())) + ".tmp";

    Prepared &prepared = buffers[nextBuffer];
    if (!copyInto(prepared.path.data(), prepared.path.size(), path) ||
        !copyInto(prepared.temporary.data(), prepared.temporary.size(), temporary) ||
        !copyInto(prepared.content.data(), prepared.content.size(), line + '\n')) {
        kept.store(nullptr);
        return;
    }
    prepared.contentSize = std::size_t(line.size()) + 1;
    prepared.inPlace = place.inPlace;
    kept.store(&prepared);
    nextBuffer = 1 - nextBuffer;
}

bool EmergencySave::writeNow()
{
    underWay.fetch_add(1);
    const Prepared *prepared = kept.exchange(nullptr);
    const bool written = prepared != nullptr &&
                         (prepared->inPlace ? writeInPlace(*prepared) : replaceFile(*prepared));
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
