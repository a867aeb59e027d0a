#include "game/management/StatusLine.h"

#include <string>

#include "game/Global.h"
#include "game/Varnholt.h"
#include "game/display/framer/FrameMaster.h"
#include "game/display/framer/FrameTask.h"
#include "game/gameplay/controllable/MainChar.h"
#include "game/gameplay/controllable/RunKnight.h"
#include "game/management/GameplayMain.h"
#include "game/management/LineOutput.h"
#include "game/swc/ui/GameOverPanelParent.h"
#include "game/swc/ui/PanelLotteryParent.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"
#include "platform/store/Json.h"
#include "platform/store/StoreValue.h"

namespace varnholt {

namespace {

struct Status {
    LineOutput out;
    StatusLine::FrameNumber frameNumber;
    std::string last;
    // Dives of the run set up now: rising edges of the knight's dive.
    bool inRun = false;
    bool diving = false;
    int dives = 0;
};

Status& state() {
    static Status* s = new Status();
    return *s;
}

vh::StoreValue shownScreens() {
    vh::StoreValue::List names;
    Varnholt* shell = Varnholt::instance();
    if (!shell) return vh::StoreValue(std::move(names));
    for (int i = 0; i < shell->numChildren(); ++i) {
        vh::DisplayObject* child = shell->getChildAt(i).get();
        if (!child || !child->visible() || child->name().empty()) continue;
        names.emplace_back(child->name());
        auto* debrief = dynamic_cast<GameOverPanelParent*>(child);
        if (debrief && debrief->lottery() && debrief->lottery()->parent()) names.emplace_back("PanelLottery");
    }
    return vh::StoreValue(std::move(names));
}

// Where the pointer is on the stage and how many presses and releases the stage has handled:
// a driver moves the pointer or presses and sees in which frame the game took it.
vh::StoreValue pointer() {
    const vh::Stage* stage = Global::stg;
    if (!stage) return vh::StoreValue();
    return vh::StoreValue(vh::StoreValue::Map{
        {"x", stage->pointerX()},
        {"y", stage->pointerY()},
        {"downs", static_cast<double>(stage->pointerDowns())},
        {"ups", static_cast<double>(stage->pointerUps())},
    });
}

const std::string& schedulerMode() {
    FrameMaster& scheduler = FrameTask::master ? *FrameTask::master : FrameMaster::instance();
    return scheduler.currentMode();
}

void countDives() {
    Status& s = state();
    const bool inRun = GameplayMain::currentLevel != nullptr;
    if (inRun && !s.inRun) s.dives = 0;
    s.inRun = inRun;
    // A dive is the knight's strike downward: his stomp with its cooldown started, in play
    // (the floor cut-scene and the reappearance set the stomp too, without a cooldown).
    const MainChar* knight = MainChar::instance;
    const bool diving = inRun && knight && knight->inGame && knight->stomping && knight->attackCooldown() > 0;
    if (diving && !s.diving) ++s.dives;
    s.diving = diving;
}

}  // namespace

bool StatusLine::open(const std::string& path, FrameNumber frameNumber) {
    Status& s = state();
    s.last.clear();
    s.frameNumber = std::move(frameNumber);
    return s.out.open(path, "status");
}

void StatusLine::close() { state().out.close(); }

bool StatusLine::active() { return state().out.active(); }

std::string StatusLine::status() {
    const Status& s = state();
    const RunKnight* knight = RunKnight::current;
    GameStats* stats = Global::gameStats.get();
    vh::StoreValue line(vh::StoreValue::Map{
        {"screens", shownScreens()},
        {"mode", schedulerMode()},
        {"gold", stats ? vh::StoreValue(stats->cash()) : vh::StoreValue()},
        {"hearts", stats ? vh::StoreValue(stats->curPhysicalPower()) : vh::StoreValue()},
        {"run", s.inRun},
        {"dives", s.dives},
        {"lives", knight ? vh::StoreValue(knight->knightLives()) : vh::StoreValue()},
        {"dead", knight && knight->knightIsDead()},
        {"pointer", pointer()},
    });
    return vh::Json::encode(line);
}

void StatusLine::endOfFrame() {
    Status& s = state();
    if (!s.out.active()) return;
    countDives();
    std::string now = status();
    if (now == s.last) return;
    const std::uint64_t frame = s.frameNumber ? s.frameNumber() : 0;
    // The frame goes first, so that a reader sees when before what; every line reaches the
    // reader at once, as a driver waits on it.
    s.out.write("{\"frame\":" + std::to_string(frame) + "," + now.substr(1), true);
    s.last = std::move(now);
}

}  // namespace varnholt
