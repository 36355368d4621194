/*
 * Builds the line a save writes, or nothing when no size is stored or changed.
 */
#include "core/prefs/PrefsState.h"

#include "core/prefs/PrefsLine.h"

std::optional<QByteArray> PrefsState::lineToSave(qint64 textSize) const
{
    if (!stored || !sizeNeedsSaving(textSize, *stored)) {
        return std::nullopt;
    }
    return lineFor(textSize);
}
