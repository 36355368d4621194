/*
 * Lowers the process to the user and group in `id` for one object's lifetime and returns it to
 * root when the object dies. openToOthers widens read and search bits on a whole tree so that user
 * can reach the files.
 */
#include "support/AsNobody.h"

#include <QDirIterator>
#include <QFile>
#include <unistd.h>

AsNobody::AsNobody(bool needed)
{
    // Without a request, or when not running as root, nothing switches and ok() stays true.
    if (!needed || ::geteuid() != 0) {
        return;
    }
    // Real and effective ids both, so that access() answers for nobody too; the saved ids stay
    // root's, which is the way back.
    m_switched = ::setresgid(id, id, 0) == 0 && ::setresuid(id, id, 0) == 0;
    m_ok = m_switched;
}

AsNobody::~AsNobody()
{
    if (m_switched) {
        // The user id comes back first, because only a root user id may set the group ids again.
        [[maybe_unused]] const int uid = ::setresuid(0, 0, 0);
        [[maybe_unused]] const int gid = ::setresgid(0, 0, 0);
    }
}

void AsNobody::openToOthers(const QString &folder)
{
    QFile::setPermissions(folder, QFile::permissions(folder) | QFile::ReadOther | QFile::ExeOther |
                                      QFile::ReadGroup | QFile::ExeGroup);
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Files need only reading; folders also need the execute bit to be entered.
        QFileDevice::Permissions extra = QFile::ReadOther | QFile::ReadGroup;
        if (it.fileInfo().isDir()) {
            extra |= QFile::ExeOther | QFile::ExeGroup;
        }
        QFile::setPermissions(path, QFile::permissions(path) | extra);
    }
}
