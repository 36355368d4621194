#include "data/SystemFile.h"

// Without the system's error codes at hand, the reasons stay with what QFileDevice::error()
// tells; QSaveFile::commit asks the disk to keep the file.

QString writeProblem(const QString &)
{
    return {};
}

QString syncToDisk(QFileDevice &)
{
    return {};
}
