#include "core/files/PlainWrite.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// 0, or the error code of the write that failed.
int writeAll(int fd, const char *bytes, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return written < 0 ? errno : EIO;
        }
        bytes += written;
        size -= std::size_t(written);
    }
    return 0;
}

// A disk may tell of a failed write only when asked to keep it (a network folder, a failing
// disk). A file system that cannot be asked keeps nothing back that could fail later.
int syncCode(int fd)
{
    if (::fsync(fd) == 0) {
        return 0;
    }
    const int code = errno;
    return code == EINVAL || code == ENOTSUP || code == ENOSYS ? 0 : code;
}

WriteFailure standsThere(int folder, const char *name)
{
    struct stat now {};
    if (::fstatat(folder, name, &now, AT_SYMLINK_NOFOLLOW) != 0) {
        return errno == ENOENT ? WriteFailure{} : WriteFailure{WriteFailure::Step::Stands, errno};
    }
    if (!S_ISREG(now.st_mode)) {
        return {WriteFailure::Step::Stands, S_ISDIR(now.st_mode) ? EISDIR : 0};
    }
    return {};
}

} // namespace

WriteFailure replaceAt(int folder, const char *name, const char *temporary, int oldFile,
                       const char *content, std::size_t size)
{
    using Step = WriteFailure::Step;
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::openat(folder, temporary, flags, 0666);
    if (fd < 0 && errno == EEXIST) {
        // Left behind by an earlier run that had the same process id and was killed mid-write.
        ::unlinkat(folder, temporary, 0);
        fd = ::openat(folder, temporary, flags, 0666);
    }
    if (fd < 0) {
        return {Step::Create, errno};
    }
    WriteFailure failure;
    struct stat old {};
    if (oldFile >= 0 && (::fstat(oldFile, &old) != 0 || ::fchmod(fd, old.st_mode & 07777) != 0)) {
        failure = {Step::Create, errno};
    } else if (const int code = writeAll(fd, content, size); code != 0) {
        failure = {Step::Write, code};
    } else if (const int synced = syncCode(fd); synced != 0) {
        failure = {Step::Sync, synced};
    }
    if (::close(fd) != 0 && !failure) {
        failure = {Step::Close, errno};
    }
    // What stood there may have gone since it was checked: a regular file or nothing is
    // replaced, anything else stays. The rename itself replaces the name, never a file a link
    // there leads to.
    if (!failure) {
        failure = standsThere(folder, name);
    }
    if (!failure && ::renameat(folder, temporary, folder, name) != 0) {
        failure = {Step::Rename, errno};
    }
    if (failure) {
        ::unlinkat(folder, temporary, 0);
    }
    return failure;
}

WriteFailure writeOverAt(int folder, const char *name, int file, const char *content,
                         std::size_t size)
{
    using Step = WriteFailure::Step;
    struct stat checked {};
    struct stat standing {};
    if (::fstat(file, &checked) != 0) {
        return {Step::Stands, errno};
    }
    if (::fstatat(folder, name, &standing, AT_SYMLINK_NOFOLLOW) != 0) {
        return {Step::Stands, errno};
    }
    if (standing.st_dev != checked.st_dev || standing.st_ino != checked.st_ino) {
        return {Step::Stands, S_ISDIR(standing.st_mode) ? EISDIR : 0};
    }
    if (::lseek(file, 0, SEEK_SET) != 0) {
        return {Step::Write, errno};
    }
    if (const int code = writeAll(file, content, size); code != 0) {
        return {Step::Write, code};
    }
    if (const int code = syncCode(file); code != 0) {
        return {Step::Sync, code};
    }
    if (::ftruncate(file, off_t(size)) != 0) {
        return {Step::Cut, errno};
    }
    return {};
}
