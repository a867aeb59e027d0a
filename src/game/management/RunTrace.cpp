/*
 * Turns the state of a run into JSON lines. endOfFrame() samples the level, the knight and the
 * shell through stateLine(), while the observer that open() installs on EvntMed passes events to
 * busEvent(). Both paths end in writeLine() and the one shared TraceState, and both stay silent
 * unless an output is open and a level exists.
 */
#include "game/management/RunTrace.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "game/EvntMed.h"
#include "game/Global.h"
#include "game/Varnholt.h"
#include "game/display/framer/FrameMaster.h"
#include "game/display/framer/FrameTask.h"
#include "game/gameplay/LevelEventMonitor.h"
#include "game/gameplay/controllable/RunKnight.h"
#include "game/gameplay/enemies/projectiles/BasicProjectile.h"
#include "game/gameplay/spawning/SpawnedMonster.h"
#include "game/management/GameplayMain.h"
#include "game/management/LineOutput.h"
#include "game/platformerBasics/CoreClip.h"
#include "game/swc/ui/UnLockContentPanelParent.h"
#include "game/ui/AllClearedUI.h"
#include "game/visual/LevelSprite.h"
#include "platform/core/Event.h"
#include "platform/store/Json.h"
#include "platform/store/StoreValue.h"

namespace varnholt {

namespace {

struct TraceState {
    LineOutput out;
    int every = 1;
    RunTrace::FrameNumber frameNumber;
};

// Allocated on first use and never deleted, so it stays valid while other statics are destroyed at
// exit. The LineOutput destructor therefore never runs; RunTrace::close() is what closes the file.
TraceState& trace() {
    static TraceState* state = new TraceState();
    return *state;
}

// A run is set up from the making of its level to the end of its clearing.
bool inRun() { return GameplayMain::currentLevel != nullptr; }

// The boss whose card the run's end shows, or 0 when no card is up.
int bossCardShown() {
    Varnholt* shell = Varnholt::instance();
    if (!shell || !shell->unLockContentPanelShown()) return 0;
    // The cast gives null for an empty slot or a panel of another class, and the result is then 0.
    auto* card = dynamic_cast<UnLockContentPanelParent*>(shell->panel(Varnholt::PANEL_KILLED_BOSS_PANEL).get());
    return card ? card->level : 0;
}

const std::string& schedulerMode() {
    FrameMaster& scheduler = FrameTask::master ? *FrameTask::master : FrameMaster::instance();
    return scheduler.currentMode();
}

// std::round takes halves away from zero: 12.34 becomes 123.4, 123, then 12.3, and -0.25 becomes
// -2.5, -3, then -0.3.
double tenth(double v) { return std::round(v * 10) / 10; }

// A place on the game layer, to a tenth of a unit, and what stands there when named.
vh::StoreValue place(double x, double y, const std::string* what = nullptr) {
    vh::StoreValue::List list;
    list.reserve(3);
    list.emplace_back(tenth(x));
    list.emplace_back(tenth(y));
    if (what) list.emplace_back(*what);
    return vh::StoreValue(std::move(list));
}

// Live monsters of the game layer: their count by asset class, in name order, and their
// places with their asset class, in the layer's order; and the flying monster shots by
// asset class.
struct LiveMonsters {
    std::map<std::string, int> counts, shots;
    vh::StoreValue::List places;
};

vh::StoreValue countsOf(const std::map<std::string, int>& counts) {
    vh::StoreValue::Map map;
    for (auto& [name, n] : counts) map.emplace_back(name, n);
    return vh::StoreValue(std::move(map));
}

void findLiveMonsters(LiveMonsters& found) {
    std::map<std::string, int>& counts = found.counts;
    std::map<std::string, int>& shots = found.shots;
    vh::StoreValue::List& places = found.places;
    if (LevelSprite* level = GameplayMain::levelContent.get(); level && level->gameLayer) {
        vh::DisplayObjectContainer& layer = *level->gameLayer;
        for (int i = 0; i < layer.numChildren(); ++i) {
            vh::DisplayObject* child = layer.getChildAt(i).get();
            // Ended or cached clips can still be children of the layer, so they are passed over; a
            // child that is no CoreClip goes on to the tests below.
            if (auto* clip = dynamic_cast<CoreClip*>(child); clip && (clip->ended() || clip->isInCache)) continue;
            // Shots leave the loop here with or without a tag, so an untagged one is left out
            // altogether and no shot is counted as a monster.
            if (auto* shot = dynamic_cast<BasicProjectile*>(child)) {
                if (!shot->tag.empty()) ++shots[shot->tag];
                continue;
            }
            auto* monster = dynamic_cast<SpawnedMonster*>(child);
            if (!monster || monster->assetClassName.empty()) continue;
            // Count and place are added together, so the counts add up to the length of `places`.
            ++counts[monster->assetClassName];
            places.push_back(place(child->x(), child->y(), &monster->assetClassName));
        }
    }

}

// The all-cleared overlay is up on the shell.
bool allClearedShown() {
    Varnholt* shell = Varnholt::instance();
    if (!shell) return false;
    // The test comes before the decrement, so the body sees numChildren() - 1 down to 0 and an
    // empty shell skips it.
    for (int i = shell->numChildren(); i-- > 0;)
        if (dynamic_cast<AllClearedUI*>(shell->getChildAt(i).get())) return true;
    return false;
}

// Leaves `flush` at false, so lines for a file may sit in the stdio buffer until close().
void writeLine(const std::string& line) { trace().out.write(line); }

std::uint64_t currentFrame() {
    const TraceState& t = trace();
    // Calling an empty std::function would throw. The fallback 0 divides by any `every`, so
    // endOfFrame() then writes on each call in a run.
    return t.frameNumber ? t.frameNumber() : 0;
}

}  // namespace

bool RunTrace::open(const std::string& path, int every, FrameNumber frameNumber) {
    close();
    TraceState& t = trace();
    if (!t.out.open(path, "trace")) return false;
    // endOfFrame() divides by this, so zero must not get in; zero and negative values become 1.
    t.every = every > 0 ? every : 1;
    t.frameNumber = std::move(frameNumber);
    // Installed last, once the output and the frame source that busEvent() uses are in place; a
    // failed open returns earlier and leaves no observer.
    EvntMed::setObserver([](const vh::Event& e) { busEvent(e); });
    return true;
}

void RunTrace::close() {
    TraceState& t = trace();
    // With no trace open, the observer on the bus is left untouched.
    if (!t.out.active()) return;
    EvntMed::setObserver(nullptr);
    t.out.close();
}

bool RunTrace::active() { return trace().out.active(); }

// Checks neither for an open trace nor for a run, so it can be called on its own. Without a
// knight, `lives` and `knight` hold a default StoreValue, which keeps the keys the same in every
// line.
std::string RunTrace::stateLine(std::uint64_t frame) {
    RunKnight* knight = RunKnight::current;
    LiveMonsters monsters;
    findLiveMonsters(monsters);
    vh::StoreValue knightPlace = knight ? place(knight->knightDisplay().x(), knight->knightDisplay().y()) : vh::StoreValue();
    vh::StoreValue line(vh::StoreValue::Map{
        {"frame", static_cast<std::int64_t>(frame)},
        {"mode", schedulerMode()},
        {"gameState", GameplayMain::gameState()},
        {"distance", GameplayMain::distance.get()},
        {"globalSpeed", GameplayMain::globalSpeed.get()},
        {"numDoors", LevelEventMonitor::numDoors},
        {"inBoss", GameplayMain::inBoss},
        {"lives", knight ? vh::StoreValue(knight->knightLives()) : vh::StoreValue()},
        {"monsters", countsOf(monsters.counts)},
        {"gold", GameplayMain::goldGiven},
        {"knight", std::move(knightPlace)},
        {"places", vh::StoreValue(std::move(monsters.places))},
        {"shots", countsOf(monsters.shots)},
        {"card", bossCardShown()},
        {"endless", Global::infiniteMode},
        {"allCleared", allClearedShown()},
    });
    return vh::Json::encode(line);
}

void RunTrace::endOfFrame() {
    if (!active() || !inRun()) return;
    // Read once, so the number tested is the number written. With `every` = 3, frames 0, 3 and 6
    // pass.
    const std::uint64_t frame = currentFrame();
    if (frame % static_cast<std::uint64_t>(trace().every) != 0) return;
    writeLine(stateLine(frame));
}

// Not thinned by `every`: with `every` = 10, an event on frame 13 is still written, with frame 13.
void RunTrace::busEvent(const vh::Event& event) {
    if (!active() || !inRun()) return;
    vh::StoreValue line(vh::StoreValue::Map{
        {"frame", static_cast<std::int64_t>(currentFrame())},
        {"event", event.type()},
    });
    writeLine(vh::Json::encode(line));
}

}  // namespace varnholt
