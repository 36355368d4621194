#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>
#include <optional>

// The one line of the preferences file: "Size=" and the text size.

inline constexpr qint64 standardTextSize = 12;

// The number at the start of `text` the lenient way: the longest leading part that forms a
// decimal number (blanks, sign, digits, a decimal point, an exponent) counts, the fraction is
// cut off toward zero, and a value beyond the 64-bit range is held at the range's end. No
// number at all gives 0.
qint64 leadingNumber(QByteArrayView text);

// The size a first line stores: nullopt when the line does not begin with "Size=" in any
// letter case (the file then needs repair), otherwise the lenient number after it, with 0
// standing for the standard size.
std::optional<qint64> sizeFromLine(QByteArrayView firstLine);

// "Size=16".
QByteArray lineFor(qint64 textSize);

// Whether a save writes `textSize`, given the size the file was read with at start or last saved
// with: only a size the user changed, and only one whose line reads back as that size ("Size=0"
// would read back as the standard size).
bool sizeNeedsSaving(qint64 textSize, qint64 stored);
