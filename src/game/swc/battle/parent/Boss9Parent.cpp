/*
 * Holds the timeline at frames 2 and 4 and shows a tip when the boss first reaches the stage.
 */
#include "game/swc/battle/parent/Boss9Parent.h"

#include <string>

#include "game/Global.h"
#include "game/gameplay/RunLinks.h"
#include "platform/display/DisplayEvents.h"

namespace varnholt {

Boss9Parent::Boss9Parent() : PatrollingBoss(PATROL) {
    addEventListener(vh::DisplayEvents::ON_STAGE, this, &Boss9Parent::onAddedToStage);
}

void Boss9Parent::onSymbolBuilt() {
    PatrollingBoss::onSymbolBuilt();
    setFrameScript(2, [this] { stop(); });
    setFrameScript(4, [this] { stop(); });
}

void Boss9Parent::onAddedToStage(vh::Event&) {
    // Removed before the checks, so this object asks once, even when there are no stats.
    removeEventListener(vh::DisplayEvents::ON_STAGE, this, &Boss9Parent::onAddedToStage);
    if (!Global::gameStats || Global::gameStats->firstShowBoss) return;
    RunLinks::call(RunLinks::showPromptPanel, std::string(FIRST_TIP));
    // Kept in the game's stats, so later bosses skip the tip too.
    Global::gameStats->firstShowBoss = true;
}

}  // namespace varnholt
