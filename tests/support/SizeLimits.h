#pragma once

#include <QtGlobal>
#include <limits>

// The ends of the text size's 64-bit range, where the preferences line and the size buttons hold.
inline constexpr qint64 top = std::numeric_limits<qint64>::max();
inline constexpr qint64 bottom = std::numeric_limits<qint64>::min();
