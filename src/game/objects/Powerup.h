#pragma once

#include <cstdint>

#include "game/gameplay/enemies/BasicNinjaEnemy.h"

namespace varnholt {

// A pickup: a one-hit monster that pops out of a dying monster, hovers a moment and falls
// away; the knight takes it by striking it, and its effect (givePower) replaces the climbing
// speed a monster gives. Itself the potion ("objects.potionClip", frame = level 1 to 7).
//
// A pickup is never parked: taken, chained into a bomb blast or fallen off the screen, it is
// hidden at once and destroyed one frame later. During a floor cut-scene it freezes and goes
// on from the same state at "exitFloorCutscene". Bomb blasts never harm pickups.
class Powerup : public BasicNinjaEnemy {
public:
    static constexpr int MAX_LEVEL = 7;
    // Every pickup is taken by one strike and gives no speed.
    std::int32_t lvl = 1;

    void init() override;
    void commonInit() override;
    void commonDestroy() override;
    void destroy() override;
    void hurt(double amount, MainChar* attacker, bool force = false, bool fromBomb = false) override;
    void die(MainChar* attacker, bool fromBomb = false) override;
    void similiDestroy() override;
    void destroyAndPutIntoCache() override;
    bool isPickup() const override { return true; }

    // The pickup's effect on the knight who took it.
    virtual void givePower(MainChar& knight);
    // Going away: hidden and out of play now, destroyed one frame later; true when it was
    // still in play.
    bool vanish();

protected:
    void ffUpdate() override;
    void dieFeedback() override;
    void spawnLifePack() override {}
    void spillCash(int) override {}
    void retreatOnFloor(vh::Event& event) override;
    // Clamps `lvl` to the kind's range and shows it.
    virtual void showLevel();
    // Shows frame `frame` (held within the symbol's frames) and stops.
    void showFrame(int frame);
    // Clamps `lvl` to 1 .. maxLevel and shows the frame of that number.
    void showLevelFrame(int maxLevel);
    static void increment(const char* key);

private:
    void onExitFloorCutscene(vh::Event& event);
    bool frozen_ = false;
    bool vanishing_ = false;
};

}  // namespace varnholt
