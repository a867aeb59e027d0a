#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "game/gameplay/spawning/SVO.h"

namespace varnholt {

// A group of spawn descriptions with its own delay and wave gate, offered for level data. The
// spawners take their groups from the step lists instead; a level keeps a list of these
// (Level::spawnPattern) that nothing reads, so data written in this form still loads.
struct SpawnBulk {
    SpawnBulk() = default;
    explicit SpawnBulk(std::vector<SVO> spawns, std::int32_t delay = 0, std::int32_t numEnemBefore = 0)
        : spawns(std::move(spawns)), delay(delay), numEnemBefore(numEnemBefore) {}

    std::vector<SVO> spawns;
    std::int32_t delay = 0;
    std::int32_t numEnemBefore = 0;
};

}  // namespace varnholt
