#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/gameplay/levels/StepEntry.h"
#include "platform/core/Event.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/Ref.h"

namespace varnholt {

class FrameTask;
class SVO;

// Fills the tower with monsters along the level's timeline during the main gameplay. The run
// has two: the filler spawner (isFillerSpawner, on the level's stepsThreatening), which
// spawns without pause, and the wave spawner (on steps), each of whose bulks is a wave that
// opens only once the previous wave's monsters are gone and whose monsters count as wave
// monsters.
//
// Each repeatedly picks an entry of its step list by the run's progress (a ticket aimed just
// below it), takes up one of the entry's bulks, resolves the delays and spawns the monsters
// at them, counting only frames in which spawning is allowed: not while more than
// MAX_LISTENING_ZONES zones listen in the collision grid, nor after the knight's death began.
//
// The step list and its bulks are the level's and are changed in place (tickets, delays,
// order). A frame allocates nothing but the monsters it makes.
class TimelineSpawner : public vh::EventDispatcher {
public:
    static constexpr const char* DELAY = "delay";
    static constexpr const char* SPAWNING = "spawning";
    // More listening zones than this in the grid hold the counter.
    static constexpr std::size_t MAX_LISTENING_ZONES = 7;
    // The endless filler's later delays shrink by this many frames per floor mark passed.
    static constexpr std::int32_t ENDLESS_CUT_PER_FLOOR = 20;

    TimelineSpawner();
    ~TimelineSpawner() override;

    bool isFillerSpawner = false;
    bool canSpawn = true;
    vh::Ref<StepList> spawns;
    double spawnTotalChances = 0;
    vh::Ref<FrameTask> ftSpawner;
    Bulk* currentBulkToSpawn = nullptr;
    std::size_t bulkLength = 0;
    std::size_t currentSpawnIndex = 0;
    std::int32_t spawnDelay = 0;
    std::int32_t totalTimeInBulk = 0;
    std::string_view phase = DELAY;

    // Starts on a step list in the scheduler's current mode.
    void init(vh::Ref<StepList> list);
    // Only after init: on again with a freshly picked bulk whose counter starts at `start`.
    void resetSpawning(std::int32_t start = -20);
    void changeSpawns(vh::Ref<StepList> list);
    void stopSpawning();
    void resumeSpawning();
    void destroy();

    // Creates one monster of a description (marked as a wave monster by the wave spawner).
    void spawn(const SVO& description);

    const SVO* currentSpawnToSpawn() const;
    bool started() const { return ftSpawner != nullptr; }
    bool running() const;

    // The timeline column of the spawn resolution.
    static double getXtoSpawn(std::string_view word, std::string_view fixedSide, const SVO& description);
    static double getYtoSpawn(std::string_view word, double x, const SVO& description);
    static double getSpeedToSpawn(std::string_view word);
    static double getDirectionToSpawn(double angle, std::string_view word, double x);

private:
    void ffSpawner();
    void spawnFromCounter();
    void layOut(bool initial);
    StepEntry* pickEntry();
    void takeUpBulk();
    void onDieBegin(vh::Event& e);
};

}  // namespace varnholt
