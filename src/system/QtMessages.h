#pragma once

#include <QString>
#include <QtGlobal>

// The one owner of Qt's message handler, and of the filter over Qt's logging categories that goes
// with it. Qt keeps one handler for the whole process; the parts of the program that must hear
// what Qt says ask here, and here alone is decided where a message goes, in this order:
//
//   1. to every watcher, in the order they asked: a watcher sees every message, also the warnings
//      of Qt's default category that the user's logging rules (QT_LOGGING_RULES, qtlogging.ini)
//      switched off, and cannot keep a message from the output;
//   2. no further, if it is such a switched-off warning;
//   3. to the interceptors, in the order they asked, until one takes it: a message taken goes no
//      further (the interceptor may hold it and let it go later with show());
//   4. to the output: the handler that Qt had before (its own, which writes to the error output
//      or the journal; QtTest's in a test).
//
// Whoever asks does so on the main thread, before Qt starts a thread of its own, that is before
// the application object is made, and for the rest of the program's life. The handler runs on
// whatever thread speaks, often on several at once (Wayland's plugin reads its connection on a
// thread of its own), takes no lock and allocates nothing on its way to the watchers: a watcher
// may be the program's last act.
namespace QtMessages {

using Watcher = void (*)(QtMsgType type, const QMessageLogContext &context, const QString &text);
// True when it took the message.
using Interceptor = bool (*)(QtMsgType type, const QMessageLogContext &context,
                             const QString &text);

// The first call installs the handler; the first watcher also the filter that keeps the default
// category's warnings on for the watchers.
void watch(Watcher watcher);
void intercept(Interceptor interceptor);

// Hands a message straight to the output, as one that nobody took: for a message held and let go.
void show(QtMsgType type, const QMessageLogContext &context, const QString &text);

} // namespace QtMessages
