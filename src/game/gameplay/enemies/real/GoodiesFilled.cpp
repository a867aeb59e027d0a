/*
 * Adds a sine bob to the base flight, shuts out bomb damage and turns the carrier's death into a
 * shower of pickups. The shield upgrade gives a base value `k` that drives both the number of
 * pickups and the gold levels. Each pickup is dropped through the base class and then found again
 * in the display list to change its sideways speed.
 */
#include "game/gameplay/enemies/real/GoodiesFilled.h"

#include <algorithm>
#include <cmath>

#include "game/Global.h"
#include "game/gameplay/RunLinks.h"
#include "game/management/StatsTable.h"
#include "game/objects/Powerup.h"
#include "platform/core/Rng.h"

namespace varnholt {

namespace {
// Indexed by `k` plus a random step: the highest case, 6 plus 4, is the last entry.
constexpr int GOLD_LEVELS[] = {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 5};
constexpr int GOLD_LEVEL_COUNT = 11;
}  // namespace

void GoodiesFilled::commonInit() {
    BasicNinjaEnemy::commonInit();
    setScaleX(x() < 0 ? -1 : 1);
    playFrom(1);
    // A random starting phase keeps carriers from bobbing in step.
    ref = vh::Rng::next();
}

void GoodiesFilled::ffUpdate() {
    BasicNinjaEnemy::ffUpdate();
    if (isInCache || ended()) return;
    setY(y() + BOB * std::sin(ref));
    ref += BOB_STEP;
}

void GoodiesFilled::hurt(double amount, MainChar* attacker, bool force, bool fromBomb) {
    if (fromBomb) return;
    BasicNinjaEnemy::hurt(amount, attacker, force, fromBomb);
}

void GoodiesFilled::die(MainChar* attacker, bool fromBomb) {
    for (const char* key : {"goodies_q1", "goodies_q2"}) RunLinks::call(RunLinks::incrementMission, std::string(key), 1.0);
    BasicNinjaEnemy::die(attacker, fromBomb);
}

void GoodiesFilled::spawnLifePack() {
    GameStats* stats = Global::gameStats.get();
    const int shieldLevel = stats ? stats->shield : 0;
    const int k = std::clamp(static_cast<int>(StatsTable::shield[shieldLevel].val) - 1, 0, 6);
    // With `k` 0 the draw is 2 and is raised to 3; with `k` 6 it runs from 2 to 7 and is cut to 5.
    const int n = std::clamp(static_cast<int>(2 + vh::Rng::next() * k), 3, 5);
    int heartWeight = 1;
    for (int i = 0; i < n; ++i) {
        const double r = vh::Rng::next() * 6;
        // The weight 1 makes the first heart an even chance; after one heart it is 0, and `r` is
        // never below 0.
        const bool heart = r < 3 * heartWeight;
        int level;
        if (heart) {
            level = stats && stats->heartLevel == 2 && vh::Rng::next() > 0.666 ? 2 : 1;
            --heartWeight;
        } else {
            // For `k` 2 the index is 2 to 5, giving gold levels 2 or 3; for `k` 6 it is 6 to 10,
            // giving 4 or 5.
            const int index = static_cast<int>(k + vh::Rng::next() * (k < 6 ? 4 : 5));
            level = GOLD_LEVELS[std::clamp(index, 0, GOLD_LEVEL_COUNT - 1)];
        }
        dropPickup(heart ? HEART : GOLD_BAG, level);
        // The pickup just made stands right below the carrier; its pop-out widens by drop.
        vh::DisplayObjectContainer* container = parent();
        const int below = container ? container->getChildIndex(this) - 1 : -1;
        if (below < 0) continue;
        // The factor is 0.5 for the first drop and 2.5 for a fifth, which fans the pickups out.
        if (auto pickup = std::dynamic_pointer_cast<Powerup>(container->getChildAt(below))) pickup->vX *= 0.5 + 0.5 * i;
    }
}

}  // namespace varnholt
