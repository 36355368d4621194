#pragma once

#include <QByteArray>

// A byte string with its NUL bytes, as written in the source: bytes("a\0b") has three.
template <qsizetype N> QByteArray bytes(const char (&text)[N])
{
    return QByteArray(text, N - 1);
}
