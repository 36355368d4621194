#pragma once

#include <QString>
#include <stdexcept>

class QFileDevice;

// A file the program needs could not be read or written. The message is German and complete,
// ready for the user: it names the file and what went wrong.
class FileError : public std::runtime_error {
public:
    explicit FileError(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// "keine Berechtigung", "ist ein Ordner", ...: why a file operation failed, in German.
QString fileProblem(const QFileDevice &file);
