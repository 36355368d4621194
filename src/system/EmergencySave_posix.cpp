#include "core/files/PlainWrite.h"
#include "system/EmergencySave.h"
#include "system/QtMessages.h"

#include <QtGlobal>
#include <array>
#include <atomic>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Everything the write needs, opened and checked beforehand: the folder that holds the file and
// the file itself as handles, the names and the content as plain bytes with their terminating
// zeros.
struct Prepared {
    int folder = -1;
    // The checked file: written in place, or its permissions given to the new one. -1: none, a
    // new file is made.
    int file = -1;
    std::array<char, NAME_MAX + 1> name{};
    std::array<char, NAME_MAX + 1> temporary{};
    std::array<char, 64> content{};
    std::size_t contentSize = 0;
    // Written over in place: the folder takes no new file.
    bool inPlace = false;

    void release()
    {
        for (int *handle : {&folder, &file}) {
            if (*handle >= 0) {
                ::close(*handle);
            }
            *handle = -1;
        }
    }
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

// A handle of its own on what `handle` has open; -1 for none.
int ownHandle(const Handle &handle)
{
    return handle.isOpen() ? ::fcntl(handle.value(), F_DUPFD_CLOEXEC, 0) : -1;
}

bool write(const Prepared &prepared)
{
    const char *content = prepared.content.data();
    const WriteFailure failure =
        prepared.inPlace
            ? writeOverAt(prepared.folder, prepared.name.data(), prepared.file, content,
                          prepared.contentSize)
            : replaceAt(prepared.folder, prepared.name.data(), prepared.temporary.data(),
                        prepared.file, content, prepared.contentSize);
    return !failure;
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
    // A write under way uses what is kept, and the program is ending: nothing is changed
    // beneath it.
    if (underWay.load() > 0) {
        return;
    }
    if (place.isEmpty()) {
        kept.store(nullptr);
        return;
    }
    const QByteArray temporary = temporaryName(place.where.name);

    Prepared &prepared = buffers[nextBuffer];
    prepared.release();
    prepared.folder = ownHandle(place.where.folder);
    prepared.file = ownHandle(place.file);
    if (prepared.folder < 0 || (prepared.file < 0) != !place.file.isOpen() ||
        !copyInto(prepared.name.data(), prepared.name.size(), place.where.name) ||
        !copyInto(prepared.temporary.data(), prepared.temporary.size(), temporary) ||
        !copyInto(prepared.content.data(), prepared.content.size(), line + '\n')) {
        prepared.release();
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
    const bool written = prepared != nullptr && write(*prepared);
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
