#pragma once

#include "game/connectivity/GameStats.h"
#include "platform/core/Ref.h"

namespace vh {
class Stage;
}

namespace varnholt {

// The game-wide registry. The fields below are the ones the game engine reads; the
// application shell sets them at start-up.
class Global {
public:
    // The player record; null until the shell loads it.
    static vh::Ref<GameStats> gameStats;
    // The stage; null until the shell sets it.
    static vh::Stage* stg;
};

}  // namespace varnholt
