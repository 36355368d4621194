#pragma once

#include <QByteArray>
#include <QString>

// A file's whole content; "(unreadable)", which no test expects, when it cannot be read.
QByteArray readFile(const QString &path);

// Gives a file exactly `bytes`, creating it where needed; fails the test when it cannot.
void writeFile(const QString &path, const QByteArray &bytes);
