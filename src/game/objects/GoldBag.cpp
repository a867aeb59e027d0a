/*
 * Turns a taken bag into gold: its level picks the amount, which is credited to the player's cash
 * before the gold display is refreshed.
 */
#include "game/objects/GoldBag.h"

#include <algorithm>

#include "game/Global.h"
#include "game/SwcDefine.h"
#include "game/display/visualHelper/PtsClip.h"
#include "game/gameplay/enemies/MonsterLinks.h"
#include "game/gameplay/ui/HudController.h"
#include "game/gameplay/RunLinks.h"

namespace varnholt {

namespace {
constexpr int GOLD_BY_LEVEL[] = {25, 50, 100, 250, 500};
}

void GoldBag::showLevel() {
    showLevelFrame(MAX_LEVEL);
}

void GoldBag::givePower(MainChar&) {
    increment("items_q1");
    increment("items_q2");
    // Levels count from 1 and the table from 0, so level 3 reads entry 2, 100 gold; the clamp
    // keeps the index inside the table.
    const int gold = GOLD_BY_LEVEL[std::clamp<std::int32_t>(lvl, 1, MAX_LEVEL) - 1];
    RunLinks::call(MonsterLinks::addGoldGiven, gold);
    if (Global::gameStats) Global::gameStats->setCash(Global::gameStats->cash() + gold);
    HudController::instance().updateGold();
    if (auto label = addLabel<PtsClipCash>("objects.ptsClipCashClip")) label->init2(gold);
}

}  // namespace varnholt
