#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "game/gameplay/spawning/SVO.h"
#include "platform/core/Event.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/Ref.h"

namespace varnholt {

class FrameTask;

// Spawns one given list of spawn descriptions once, in delay order, at most one a frame of
// "playing", then falls idle. It serves the one-off waves of a run: the floor waves that bring
// a boss or a horn's monsters (a new one-shot spawner for each), and the goodies carrier of
// the bonus timers, which keeps one spawner and reuses it.
//
// A floor cut-scene ("enterFloorCutscene") stops a wave; a wave cut short that way waits for
// "exitFloorCutscene" and goes on from where it stopped, while a wave that has ended never
// spawns again. The end of a run ("destroyAllCoreClips") ends the wave. A one-shot spawner
// owns itself while it has work and is destroyed when its wave ends or the run ends, so
// spawners never pile up across floors or runs; the reused spawner stays for the next wave.
//
// Unlike the timeline spawners it has no wave gate and no cap, does not mark its monsters as
// wave monsters, and resolves keywords by the independent column.
class IndependentSpawner : public vh::EventDispatcher {
public:
    IndependentSpawner();
    ~IndependentSpawner() override;

    // A spawner for one wave that destroys itself when the wave ends or the run ends; it is
    // started on the list at once. An empty list is refused with a line on stderr (null).
    static vh::Ref<IndependentSpawner> oneShot(std::vector<SVO> wave);

    // Takes the list up and starts; a wave still running is replaced.
    void spawnWave(std::vector<SVO> wave);
    void goOnNextBulk(std::vector<SVO> wave);
    void resumeSpawning();
    void stopSpawning();
    void destroy();

    // The independent column of the spawn resolution.
    static double getXtoSpawn(std::string_view word, std::string_view fixedSide);
    static double getYtoSpawn(std::string_view word, double x);
    static double getSpeedToSpawn(std::string_view word);
    static double getDirectionToSpawn(double angle, std::string_view word, double x);

    vh::Ref<FrameTask> ftUpdate;
    std::vector<SVO> curContainerToSpawn;
    std::size_t containerLength = 0;
    std::size_t currentSpawnIndex = 0;
    std::int32_t spawnDelay = 0;
    std::int32_t totalTimeInBulk = 0;

    // The next description to spawn, or null once the wave has ended.
    const SVO* currentSpawnToSpawn() const;
    bool spawning() const;
    bool waitingForCutscene() const { return waitingForCutscene_; }
    bool destroyed() const { return destroyed_; }

private:
    void ffUpdate();
    void spawnCurrent();
    void finishWave();
    void onEnterFloorCutscene(vh::Event& e);
    void onExitFloorCutscene(vh::Event& e);
    void onDestroyAll(vh::Event& e);

    bool oneShot_ = false;
    bool waitingForCutscene_ = false;
    bool destroyed_ = false;
    vh::Ref<IndependentSpawner> keepAlive_;
};

}  // namespace varnholt
