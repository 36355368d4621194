#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Reading and writing the preferences file. Failures throw a FileError with a German message.

// The file's first line without its line end (CR, LF or CR LF); nullopt when the file does not
// exist. Only the start of a very long line is read: what counts is in its first few bytes.
std::optional<QByteArray> ersteZeile(const QString &path);

// Replaces the file's whole content with `line` and the platform's line end, and reads it back.
// The new content is written beside the file and renamed over it only when every step of the
// write succeeded, so a failed or interrupted save leaves the old file as it was. A missing
// preferences folder is created.
void schreibeZeile(const QString &path, const QByteArray &line);
