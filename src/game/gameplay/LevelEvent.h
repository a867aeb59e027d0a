#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace varnholt {

// A marker on a level's timeline: at `time` metres of climb the progression monitor acts on
// it by its type. The levels of the game use "door" markers only (a floor mark); the step
// types move both timeline spawners to another step list of the level.
class LevelEvent {
public:
    static constexpr std::string_view DOOR = "door";
    static constexpr std::string_view CHANGE_STEP = "changeStep";
    static constexpr std::string_view ENTER_BOSS = "enterBoss";
    // Named by the record; the progression monitor ignores them.
    static constexpr std::string_view SPAWN_SPECIAL = "spawnSpecial";
    static constexpr std::string_view MESSAGE = "message";
    static constexpr std::string_view CHANGE_FILLER_SPAWN = "changeFillerSpawn";

    explicit LevelEvent(std::int32_t time, std::string type = std::string(DOOR), std::int32_t select = -1,
                        bool waitEndOfBulk = false)
        : time(time), type(std::move(type)), select(select), waitEndOfBulk(waitEndOfBulk) {}

    // Metres of climb at which the marker fires.
    std::int32_t time;
    std::string type;
    // For the step types: the step list to switch to; -1 means the next one.
    std::int32_t select;
    // The marker waits for the wave spawner's next wave before it acts.
    bool waitEndOfBulk;
};

}  // namespace varnholt
