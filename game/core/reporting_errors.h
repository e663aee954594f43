#pragma once
// The one place where a handler's errors stop: the host shows them, and the
// handler ends there, keeping what it had done before the failing step.

#include "game/core/game_host.h"

#include <exception>

namespace game {

// Runs handler; true when it finished, false when it threw (the host was told).
template <typename Handler>
bool ReportingErrors(GameHost& host, Handler handler)
{
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        host.ReportError(error.what());
        return false;
    }
}

} // namespace game
