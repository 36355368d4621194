#pragma once

#include "core/prefs/PrefsFile.h"

#include <QByteArray>

// The last save for an end that none of the program's handlers sees. When the connection to the
// display breaks (the X server or the Wayland compositor died), Qt's platform plugin prints a
// warning and ends the program on the spot: in Qt 6.4 xcb with exit(1), Wayland with _exit(1)
// (_exit(-1) from Qt 6.6; EmergencySave_posix.cpp has the words it says). The window
// keeps here, ahead of time, the line that its orderly end would write; a watcher of Qt's messages
// that knows those last warnings, and an exit handler, write it then.
//
// The write uses plain system calls on handles and bytes prepared beforehand: no lock, no memory
// to allocate and no toolkit object that the end may already have torn down, from whatever
// thread the end comes. It takes the steps of the save at the end (core/files/PlainWrite.h) on
// the folder and the file that savePlaceFor opened and checked, and looks up no path again.
namespace EmergencySave {

// Hooks the save into the program's end: a watcher of Qt's messages (QtMessages) for the
// plugins' last words, and an exit handler. Once, on the main thread before the application
// object is made, as QtMessages asks of everyone who listens.
void hookIntoTheEnd();

// Keeps `line` (one line, without its line end) as the whole new content of the file that
// `place` holds open, written the way it says (savePlaceFor decided it, as for the save at the
// end), with handles of its own; an empty place withdraws what was kept. Once a write has begun,
// nothing more is kept.
void keep(const SavePlace &place, const QByteArray &line);

// Writes what is kept, at most once, and withdraws it. The new content goes into a new file in
// the kept folder and is renamed over the file's name there once it is whole and on the disk, so
// a failure at any step leaves the old file as it was; or, where the folder takes no new file,
// over the old content of the kept file, while it still stands at its name, as the save at the
// end does. Only a regular file, or nothing, is replaced. True when the file was written.
bool writeNow();

} // namespace EmergencySave
