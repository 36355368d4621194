/*
 * Picks the preferences folder from an absolute XDG_CONFIG_HOME, else .config under an absolute
 * HOME, else empty.
 */
#include "core/prefs/XdgFolder.h"

#include <QDir>

namespace {

// Only a leading slash counts, so an empty value is never absolute.
bool absolute(const QString &path)
{
    return path.startsWith(u'/');
}

} // namespace

QString xdgConfigFolder(const QString &xdgConfigHome, const QString &home)
{
    if (absolute(xdgConfigHome)) {
        return QDir::cleanPath(xdgConfigHome);
    }
    if (absolute(home)) {
        return QDir::cleanPath(home + QStringLiteral("/.config"));
    }
    return {};
}
