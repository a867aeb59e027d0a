/*
 * Keeps three equipment pieces in step with the player record. onSymbolBuilt sets each piece to
 * its stored level and watches the matching field; a change moves the inside clip to the new level
 * and replays the piece. A timer separately replays the weapon's shine, and dispose ends both the
 * watches and the timer.
 */
#include "game/swc/ui/character/CharacterMCParent.h"

#include "game/Global.h"
#include "game/connectivity/GameStats.h"
#include "game/ui/ScreenParts.h"
#include "platform/watch/PropertyWatcher.h"

namespace varnholt {

namespace {
constexpr const char* NAME = "CharacterMC";
// These three tables share one index with `pieces_`, `insides_` and `watches_` (WEAPON, ARMOR,
// BOOTS), so their order must change together.
constexpr const char* PARTS[] = {"weapon", "armor", "boots"};
constexpr const char* FIELDS[] = {"damage", "armor", "speed"};
constexpr int GameStats::*LEVELS[] = {&GameStats::damage, &GameStats::armor, &GameStats::speed};
// At this weapon level the view never starts the shine.
constexpr int NO_SHINE_LEVEL = 6;
}  // namespace

CharacterMCParent::CharacterMCParent() : shineTimer_(SHINE_MS, 1) {}

CharacterMCParent::~CharacterMCParent() { dispose(); }

void CharacterMCParent::onSymbolBuilt() {
    GameStats* stats = Global::gameStats.get();
    for (int i = 0; i < 3; ++i) {
        pieces_[i] = ScreenParts::find<vh::TimelineClip>(*this, NAME, PARTS[i]);
        if (!pieces_[i]) continue;
        insides_[i] = ScreenParts::find<vh::TimelineClip>(*pieces_[i], NAME, "inside");
        if (!insides_[i] || !stats) continue;
        // Levels count from 0 and frames from 1: level 0 shows frame 1, level 6 frame 7.
        insides_[i]->stopAt(stats->*LEVELS[i] + 1);
        // The callback uses this view directly, so its watch must be stopped before the view goes;
        // dispose does that.
        watches_[i] = vh::PropertyWatcher::watch(Global::gameStats, FIELDS[i], this, [this, i](double, double now) {
            insides_[i]->stopAt(static_cast<int>(now) + 1);
            pieces_[i]->playFrom(1);
        });
    }
    if (insides_[WEAPON] && insides_[WEAPON]->numChildren() > 0) {
        shine_ = std::dynamic_pointer_cast<vh::TimelineClip>(insides_[WEAPON]->getChildAt(0));
        // The shine waits on its last frame until the timer first plays it.
        if (shine_) shine_->stopAt(shine_->totalFrames());
    }
    shineTimer_.addEventListener(vh::Timer::TIMER, this, &CharacterMCParent::onShine);
    if (stats && stats->damage != NO_SHINE_LEVEL) shineTimer_.start();
}

void CharacterMCParent::onShine(vh::Event&) {
    if (shine_) shine_->play();
    // The timer is made for a single tick, so each tick resets and restarts it to get the next
    // one.
    shineTimer_.reset();
    shineTimer_.start();
}

void CharacterMCParent::dispose() {
    shineTimer_.stop();
    for (auto& w : watches_) {
        if (w) w->stop();
        w = nullptr;
    }
}

}  // namespace varnholt
