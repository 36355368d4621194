#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <optional>

// What the main window keeps of its preferences file while it runs, apart from Text_Size: the
// size the file holds. One owner for the line that the save at the end, the session's end and
// the save kept for a dying display share; whether they write at all, Ending decides.
struct PrefsState {
    // The size the start-up read gave, or the one last saved: a save writes only a size the user
    // changed from it. Unset until the start-up read, and where there is no preferences folder,
    // so that such a window writes nothing.
    std::optional<qint64> stored;

    // The line that saving `textSize` writes ("Size=16"); nullopt when there is nothing to write.
    // The one answer for every save: the one at the end, the session's end, a dying display.
    std::optional<QByteArray> lineToSave(qint64 textSize) const;
};
