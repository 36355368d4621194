#pragma once

#include <QString>

class QFileDevice;

// What Qt does not tell of a file on the system's disk. One source file per platform.

// Why a write failed, in German, for the reasons a user can act on: a full disk, an exhausted
// quota, an input/output error, a write-protected disk, a missing permission. `systemText` is
// the error text that Qt keeps of the system's answer; empty for any other reason.
QString writeProblem(const QString &systemText);

// Asks the disk to keep what was written to `file`. A disk may tell of a failed write only
// then (a network folder, a failing disk); QSaveFile asks too, but ignores the answer. Empty
// when the disk kept it, else why not, in German.
QString syncToDisk(QFileDevice &file);
