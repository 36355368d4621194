// Platforms without POSIX signals: the system ends the program its own way (on Windows through
// the close of its window), so there is nothing to listen for here.

#include "system/EndSignals.h"

std::unique_ptr<EndSignals> listenForEndSignals()
{
    return std::make_unique<EndSignals>();
}
