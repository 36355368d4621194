#pragma once

#include <QByteArrayView>
#include <QString>

// The Mac OS Roman character set as Apple publishes it: one byte is one character, the lower
// half is ASCII.
char16_t macRomanChar(unsigned char byte);
QString fromMacRoman(QByteArrayView bytes);
