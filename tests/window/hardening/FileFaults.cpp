#include "FileFaults.h"

#include <QFile>
#include <QFileInfo>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::mutex guard;
int failedCalls = 0;

// A folder as the test names it, and as the system names it (its links followed), which is how
// /proc tells where a handle points.
struct Folder {
    std::string given;
    std::string real;

    Folder() = default;
    explicit Folder(const QString &folder)
        : given(QFile::encodeName(folder).toStdString()),
          real(QFile::encodeName(QFileInfo(folder).canonicalFilePath()).toStdString())
    {}
    bool empty() const { return given.empty(); }
};

bool inFolder(std::string_view path, const std::string &folder)
{
    return !folder.empty() &&
           (path == folder ||
            (path.size() > folder.size() && path.substr(0, folder.size()) == folder &&
             path[folder.size()] == '/' &&
             path.find('/', folder.size() + 1) == std::string_view::npos));
}

// Whether `path` names `folder` itself (an unnamed file opened there) or a file right in it.
bool inFolder(std::string_view path, const Folder &folder)
{
    return inFolder(path, folder.given) || inFolder(path, folder.real);
}

// Where the handle `fd` points, as /proc tells; empty when it cannot be told.
std::string pathOf(int fd)
{
    std::array<char, PATH_MAX> bytes{};
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t size = ::readlink(link.c_str(), bytes.data(), bytes.size());
    return size > 0 && std::size_t(size) < bytes.size() ? std::string(bytes.data(), size)
                                                        : std::string();
}

// `path` in full: as it stands, or taken in the folder that `at` has open.
std::string fullPath(int at, const char *path)
{
    if (path[0] == '/') {
        return path;
    }
    std::string folder;
    if (at == AT_FDCWD) {
        std::array<char, PATH_MAX> bytes{};
        if (::getcwd(bytes.data(), bytes.size()) != nullptr) {
            folder = bytes.data();
        }
    } else {
        folder = pathOf(at);
    }
    return folder + '/' + path;
}

// The name of the file that `path` names, without its folders.
std::string_view fileName(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// A fault for the files opened for writing in one folder, and the files it has met.
struct WriteFault {
    Folder folder;
    int errorCode = 0;
    std::set<int> fds;

    void clear() { *this = {}; }
    void noteOpen(int at, const char *path, int flags, int fd)
    {
        if (folder.empty() || fd < 0 || (flags & O_ACCMODE) == O_RDONLY) {
            return;
        }
        if (inFolder(fullPath(at, path), folder)) {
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
Folder failingRenamesIn;
int renameErrorCode = 0;

// The changes armed, each run once.
std::string changeAfterLookingAt;
std::function<void()> afterLook;
Folder changeBeforeRenameIn;
std::function<void()> beforeRename;
Folder changeBeforeWriteIn;
std::function<void()> beforeWrite;

// Takes the change out, so that it runs once, and outside the guard: it may call what is
// stood in for here.
std::function<void()> takeIf(bool met, std::function<void()> &change)
{
    std::function<void()> taken;
    if (met && change) {
        std::swap(taken, change);
    }
    return taken;
}

void run(const std::function<void()> &change)
{
    if (change) {
        change();
    }
}

// After a call that looked at `path`.
void lookedAt(int at, const char *path, int flags, int fd)
{
    std::function<void()> change;
    {
        const std::lock_guard lock(guard);
        failingWrites.noteOpen(at, path, flags, fd);
        failingSyncs.noteOpen(at, path, flags, fd);
        change = takeIf(!changeAfterLookingAt.empty() && fileName(path) == changeAfterLookingAt,
                        afterLook);
    }
    run(change);
}

// Before a rename over `to`; true when it is to fail, with errno set.
bool renaming(int at, const char *to)
{
    std::function<void()> change;
    {
        const std::lock_guard lock(guard);
        const std::string target = fullPath(at, to);
        if (inFolder(target, failingRenamesIn)) {
            ++failedCalls;
            errno = renameErrorCode;
            return true;
        }
        change = takeIf(inFolder(target, changeBeforeRenameIn), beforeRename);
    }
    run(change);
    return false;
}

template <typename Function> Function next(const char *name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

namespace FileFaults {

void failWritesIn(const QString &folder, int errorCode)
{
    const std::lock_guard lock(guard);
    failingWrites = {Folder(folder), errorCode, {}};
    failedCalls = 0;
}

void failSyncsIn(const QString &folder, int errorCode)
{
    const std::lock_guard lock(guard);
    failingSyncs = {Folder(folder), errorCode, {}};
    failedCalls = 0;
}

void failRenamesIn(const QString &folder, int errorCode)
{
    const std::lock_guard lock(guard);
    failingRenamesIn = Folder(folder);
    renameErrorCode = errorCode;
    failedCalls = 0;
}

int fired()
{
    const std::lock_guard lock(guard);
    return failedCalls;
}

void afterLookingAt(const QString &name, std::function<void()> change)
{
    const std::lock_guard lock(guard);
    changeAfterLookingAt = QFile::encodeName(name).toStdString();
    afterLook = std::move(change);
}

void beforeRenameIn(const QString &folder, std::function<void()> change)
{
    const std::lock_guard lock(guard);
    changeBeforeRenameIn = Folder(folder);
    beforeRename = std::move(change);
}

void beforeWriteIn(const QString &folder, std::function<void()> change)
{
    const std::lock_guard lock(guard);
    changeBeforeWriteIn = Folder(folder);
    beforeWrite = std::move(change);
}

void clear()
{
    const std::lock_guard lock(guard);
    failedCalls = 0;
    failingWrites.clear();
    failingSyncs.clear();
    failingRenamesIn = {};
    changeAfterLookingAt.clear();
    afterLook = nullptr;
    changeBeforeRenameIn = {};
    beforeRename = nullptr;
    changeBeforeWriteIn = {};
    beforeWrite = nullptr;
}

} // namespace FileFaults

namespace {

mode_t modeOf(int flags, va_list args)
{
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(args, mode_t) : 0;
}

} // namespace

extern "C" int open64(const char *path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    static const auto realOpen = next<int (*)(const char *, int, ...)>("open64");
    const int fd = realOpen(path, flags, mode);
    const int openError = errno;
    lookedAt(AT_FDCWD, path, flags, fd);
    errno = openError;
    return fd;
}

namespace {

int openAt(const char *name, int at, const char *path, int flags, mode_t mode)
{
    // dlsym answers once per name; the two names are one function in glibc on 64 bits.
    static const auto realOpenat = next<int (*)(int, const char *, int, ...)>("openat");
    static const auto realOpenat64 = next<int (*)(int, const char *, int, ...)>("openat64");
    const auto real = std::string_view(name) == "openat" ? realOpenat : realOpenat64;
    const int fd = real(at, path, flags, mode);
    const int openError = errno;
    lookedAt(at, path, flags, fd);
    errno = openError;
    return fd;
}

} // namespace

extern "C" int openat(int at, const char *path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    return openAt("openat", at, path, flags, mode);
}

extern "C" int openat64(int at, const char *path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    return openAt("openat64", at, path, flags, mode);
}

extern "C" int lstat(const char *path, struct stat *status) noexcept
{
    static const auto realLstat = next<int (*)(const char *, struct stat *)>("lstat");
    const int result = realLstat(path, status);
    const int lookError = errno;
    lookedAt(AT_FDCWD, path, O_RDONLY, -1);
    errno = lookError;
    return result;
}

extern "C" ssize_t write(int fd, const void *buffer, size_t size)
{
    static const auto realWrite = next<ssize_t (*)(int, const void *, size_t)>("write");
    std::function<void()> change;
    {
        const std::lock_guard lock(guard);
        if (failingWrites.fails(fd)) {
            return -1;
        }
        if (beforeWrite) {
            change = takeIf(inFolder(pathOf(fd), changeBeforeWriteIn), beforeWrite);
        }
    }
    run(change);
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

extern "C" int rename(const char *from, const char *to) noexcept
{
    static const auto realRename = next<int (*)(const char *, const char *)>("rename");
    if (renaming(AT_FDCWD, to)) {
        return -1;
    }
    return realRename(from, to);
}

extern "C" int renameat(int fromAt, const char *from, int toAt, const char *to) noexcept
{
    static const auto realRenameat =
        next<int (*)(int, const char *, int, const char *)>("renameat");
    if (renaming(toAt, to)) {
        return -1;
    }
    return realRenameat(fromAt, from, toAt, to);
}
