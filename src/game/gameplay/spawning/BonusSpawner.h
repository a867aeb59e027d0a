#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "game/connectivity/BonusSpawnVO.h"
#include "platform/core/Ref.h"
#include "platform/core/Ref.h"

namespace varnholt {

class FrameTask;
class IndependentSpawner;

// The bonus timers: a treasure monster that crosses the screen (the goodies carrier), and
// drops of gold bags, bombs, horns and potions from the next monster the knight kills. The
// timers are the player record's own list (its `bonusSpawns`), so they keep counting from run
// to run; the run controller hands the list over at every run start, sets the periods and
// switches the timers on and off around the main gameplay and the floor cut-scenes.
//
// One instance, made by the run controller; a second one alive at the same time is refused
// with an exception. Every operation but the constructor acts on it. The timers run only while
// canSpawn is on, the list is not empty and the game is in "playing". A frame costs one random
// draw per timer and allocates nothing.
class BonusSpawner : public vh::Object {
public:
    using List = std::vector<BonusSpawnVO>;

    static BonusSpawner* instance;
    static bool canSpawnReally;

    BonusSpawner();
    ~BonusSpawner() override;

    // The list in use (the record's own, which the shared pointer keeps alive), or null.
    static const std::shared_ptr<List>& spawnArray();
    static void setSpawnArray(std::shared_ptr<List> list);
    static void setCanSpawn(bool value);
    // The last entry with the id, or null.
    static BonusSpawnVO* getBonus(std::string_view id);
    // Sets the period (and lowers a delay above it) and, for a factor of 0 or more, the random
    // factor of the entry with the id; an id without an entry is ignored.
    static void setSpawnRate(std::string_view id, int maxDelay, double randomFactor = -1);
    static void addBonus(BonusSpawnVO entry);

    vh::Ref<FrameTask> ftSpawn;
    vh::Ref<IndependentSpawner> mySpawner;

private:
    void ffSpawn();
    void giveBonus(const std::string& id);
    void refreshTask(bool wanted);

    std::shared_ptr<List> spawnArray_;
};

}  // namespace varnholt
