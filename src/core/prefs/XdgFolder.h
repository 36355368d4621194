#pragma once

#include <QString>

// The user's preferences folder by the XDG Base Directory rules, from the values of
// XDG_CONFIG_HOME and HOME: the first when it is an absolute path (a relative one is ignored),
// else ".config" in the second when that is one; empty when neither names a folder, so that
// nothing lands in a folder the user never chose, such as /.config.
QString xdgConfigFolder(const QString &xdgConfigHome, const QString &home);
