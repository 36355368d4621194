#pragma once

#include <QString>
#include <functional>

// Faults of the disk on demand, for the files a test names, and changes to the disk at a
// chosen moment of a save.
//
// A disk that fails while a file is written or renamed cannot be arranged with real files, nor
// can a test reach between two system calls of the program. This test program therefore stands
// in for the C library's open64, openat, lstat, write, fsync, close, rename and renameat (the
// calls Qt and the program make) and passes every call on unchanged, except for the files a
// fault or a change is armed for. A failing read needs none of this: a QIODevice that fails on
// demand shows it.
namespace FileFaults {

// Every write to a file opened for writing in `folder` (a file there, or an unnamed one that
// Qt makes there before it gives it a name) fails with `errorCode`: a full disk, an exhausted
// quota, a failing disk.
void failWritesIn(const QString &folder, int errorCode);
// Every fsync of such a file fails with `errorCode`: the disk tells of a failed write only
// when asked to keep what was written.
void failSyncsIn(const QString &folder, int errorCode);
// Every rename of a file over one in `folder` fails with `errorCode`: the new content is whole
// on the disk, and the old file cannot be replaced.
void failRenamesIn(const QString &folder, int errorCode);
// How many calls failed since the fault was armed, so that a test knows its fault was met.
int fired();

// Runs `change` once, right after the first call that looks at or opens a file called `name`
// (lstat, open, openat): between the program's look at a place and what it then does there.
void afterLookingAt(const QString &name, std::function<void()> change);
// Runs `change` once, right before a file is renamed over one in `folder`.
void beforeRenameIn(const QString &folder, std::function<void()> change);
// Runs `change` once, right before the first write to a file that stands in `folder`.
void beforeWriteIn(const QString &folder, std::function<void()> change);

// Disarms them all.
void clear();

} // namespace FileFaults
