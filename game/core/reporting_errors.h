#pragma once
// The one place where a handler's errors stop: the host shows them, and the
// handler ends there, keeping what it had done before the failing step.

#include "game/core/game_host.h"

#include <exception>
#include <new>

namespace game {

// Tells the host of error: memory that ran out as such, any other by its text.
inline void ReportTo(GameHost& host, const std::exception& error)
{
    if (dynamic_cast<const std::bad_alloc*>(&error))
        host.ReportOutOfMemory();
    else
        host.ReportError(error.what());
}

// Runs handler; true when it finished, false when it threw (the host was told).
template <typename Handler>
bool ReportingErrors(GameHost& host, Handler handler)
{
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        ReportTo(host, error);
        return false;
    }
}

} // namespace game
