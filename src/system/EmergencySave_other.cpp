// Platforms whose toolkit does not end the program when its display goes away: nothing to keep.

#include "system/EmergencySave.h"

void EmergencySave::hookIntoTheEnd() {}

void EmergencySave::keep(const SavePlace &, const QByteArray &) {}

bool EmergencySave::writeNow()
{
    return false;
}
