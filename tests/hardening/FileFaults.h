#pragma once

#include <QString>

// Faults of the file system on demand, for the files a test names.
//
// The race between the existence test and the read, and a disk that fails while a file is
// read or written, cannot be arranged with real files. This test program therefore stands in
// for the C library's open64, read, write, fsync and close (the calls Qt and the program make)
// and passes every call on unchanged, except for the files a fault is armed for.
namespace FileFaults {

// The next open of `path` finds the file gone: it is removed just before.
void vanishOnOpen(const QString &path);
// Every read from `path`, once opened, fails with an input/output error.
void failReads(const QString &path);
// Every write to a file opened for writing in `folder` (a file there, or an unnamed one that
// Qt makes there before it gives it a name) fails with `errorCode`: a full disk, an exhausted
// quota, a failing disk.
void failWritesIn(const QString &folder, int errorCode);
// Every fsync of such a file fails with `errorCode`: the disk tells of a failed write only
// when asked to keep what was written.
void failSyncsIn(const QString &folder, int errorCode);
// Disarms them all.
void clear();

} // namespace FileFaults
