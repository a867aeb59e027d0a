#pragma once

#include <cstdint>
#include <vector>

#include "game/gameplay/LevelEvent.h"
#include "game/gameplay/levels/StepEntry.h"
#include "game/gameplay/spawning/SpawnBulk.h"
#include "platform/core/Ref.h"

namespace varnholt {

class LevelSprite;

// The timeline of one run: the layer stack the run is drawn in, the door markers that divide
// the climb into floors, the step lists of the two timeline spawners and the height in metres.
//
// A level is per-run state: the spawners sort its bulks and write their tickets and delays
// into it, and the progression monitor consumes its markers, so every run builds a fresh one
// with makeLevel and nothing drawn in one run carries into the next. Build levels only through
// makeLevel or create: set-up calls the subclass's overrides, which a base constructor cannot
// reach, so it runs as a second phase right after construction and before anything reads the
// level. Construction and set-up allocate (a run start); nothing here runs per frame.
class Level {
public:
    // Indexes of the run controller's table of levels.
    static constexpr int STORY = 0;
    static constexpr int ENDLESS = 1;
    static constexpr int LEVEL_COUNT = 2;

    Level() = default;
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;
    virtual ~Level() = default;

    // The level of that index (STORY: Level1, ENDLESS: Level2), set up. An index outside the
    // table is named on stderr and held to the nearest level.
    static vh::Ref<Level> makeLevel(int index);

    // A level of class T, constructed and set up.
    template <class T>
    static vh::Ref<T> create() {
        vh::Ref<T> level = vh::make<T>();
        level->setUp();
        return level;
    }

    // Takes the layer stack off its parent, sends "destroyed" on it, removes its children from
    // the last to the first and forgets it. The lists stay. A second call does nothing.
    void destroy();

    // The layer stack (background, side walls, game layer, effects layer); null after destroy.
    vh::Ref<LevelSprite> content;
    // The height of the level in metres.
    std::int32_t totalTime = 0;
    // The markers, in height order as built.
    std::vector<LevelEvent> events;
    // One step list per step of the level: the wave spawner's and the filler spawner's.
    std::vector<vh::Ref<StepList>> steps;
    std::vector<vh::Ref<StepList>> stepsThreatening;
    // Spawn groups in the older bulk form; declared for level data, read by no spawner.
    std::vector<SpawnBulk> spawnPattern;

protected:
    // Both do nothing in the base; set-up calls setBasicSpawns, then setTimeline.
    virtual void setBasicSpawns() {}
    // Fills steps, stepsThreatening, events and totalTime.
    virtual void setTimeline() {}

private:
    // setBasicSpawns, setTimeline, then the layer stack.
    void setUp();
};

}  // namespace varnholt
