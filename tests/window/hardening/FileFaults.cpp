#include "FileFaults.h"

#include <QFile>
#include <cerrno>
#include <cstdarg>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

std::mutex guard;
int failedCalls = 0;

// Whether `path` names `folder` itself (an unnamed file opened there) or a file right in it.
bool inFolder(std::string_view path, const std::string &folder)
{
    return path == folder ||
           (path.size() > folder.size() && path.substr(0, folder.size()) == folder &&
            path[folder.size()] == '/' &&
            path.find('/', folder.size() + 1) == std::string_view::npos);
}

// A fault for the files opened for writing in one folder, and the files it has met.
struct WriteFault {
    std::string folder;
    int errorCode = 0;
    std::set<int> fds;

    void clear() { *this = {}; }
    void noteOpen(const char *path, int flags, int fd)
    {
        if (folder.empty() || fd < 0 || (flags & O_ACCMODE) == O_RDONLY) {
            return;
        }
        if (inFolder(path, folder)) {
            fds.insert(fd);
        }
    }
    // Whether the call on `fd` fails; errno is then set, and the failure counted.
    bool fails(int fd) const
    {
        if (fds.count(fd) == 0) {
            return false;
        }
        ++failedCalls;
        errno = errorCode;
        return true;
    }
};

WriteFault failingWrites;
WriteFault failingSyncs;
// A fault for renaming a file over one in a folder; no folder: none.
std::string failingRenamesIn;
int renameErrorCode = 0;

template <typename Function> Function next(const char *name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

namespace FileFaults {

void failWritesIn(const QString &folder, int errorCode)
{
    const std::lock_guard lock(guard);
    failingWrites = {QFile::encodeName(folder).toStdString(), errorCode, {}};
    failedCalls = 0;
}

void failSyncsIn(const QString &folder, int errorCode)
{
    const std::lock_guard lock(guard);
    failingSyncs = {QFile::encodeName(folder).toStdString(), errorCode, {}};
    failedCalls = 0;
}

void failRenamesIn(const QString &folder, int errorCode)
{
    const std::lock_guard lock(guard);
    failingRenamesIn = QFile::encodeName(folder).toStdString();
    renameErrorCode = errorCode;
    failedCalls = 0;
}

int fired()
{
    const std::lock_guard lock(guard);
    return failedCalls;
}

void clear()
{
    const std::lock_guard lock(guard);
    failedCalls = 0;
    failingWrites.clear();
    failingSyncs.clear();
    failingRenamesIn.clear();
}

} // namespace FileFaults

extern "C" int open64(const char *path, int flags, ...)
{
    mode_t mode = 0;
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list args;
        va_start(args, flags);
        mode = va_arg(args, mode_t);
        va_end(args);
    }
    static const auto realOpen = next<int (*)(const char *, int, ...)>("open64");
    const int fd = realOpen(path, flags, mode);
    const int openError = errno;
    {
        const std::lock_guard lock(guard);
        failingWrites.noteOpen(path, flags, fd);
        failingSyncs.noteOpen(path, flags, fd);
    }
    errno = openError;
    return fd;
}

extern "C" ssize_t write(int fd, const void *buffer, size_t size)
{
    static const auto realWrite = next<ssize_t (*)(int, const void *, size_t)>("write");
    {
        const std::lock_guard lock(guard);
        if (failingWrites.fails(fd)) {
            return -1;
        }
    }
    return realWrite(fd, buffer, size);
}

extern "C" int fsync(int fd)
{
    static const auto realFsync = next<int (*)(int)>("fsync");
    {
        const std::lock_guard lock(guard);
        if (failingSyncs.fails(fd)) {
            return -1;
        }
    }
    return realFsync(fd);
}

extern "C" int close(int fd)
{
    static const auto realClose = next<int (*)(int)>("close");
    {
        const std::lock_guard lock(guard);
        failingWrites.fds.erase(fd);
        failingSyncs.fds.erase(fd);
    }
    return realClose(fd);
}

extern "C" int rename(const char *from, const char *to)
{
    static const auto realRename = next<int (*)(const char *, const char *)>("rename");
    {
        const std::lock_guard lock(guard);
        if (!failingRenamesIn.empty() && inFolder(to, failingRenamesIn)) {
            ++failedCalls;
            errno = renameErrorCode;
            return -1;
        }
    }
    return realRename(from, to);
}
