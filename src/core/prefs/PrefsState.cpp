#include "core/prefs/PrefsState.h"

#include "core/prefs/PrefsLine.h"

std::optional<QByteArray> PrefsState::zeileZuSichern(qint64 textSize) const
{
    if (!gespeichert || !groesseZuSichern(textSize, *gespeichert)) {
        return std::nullopt;
    }
    return zeileFuer(textSize);
}
