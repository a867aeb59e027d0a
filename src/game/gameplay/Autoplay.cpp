#include "game/gameplay/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "game/Global.h"
#include "game/Varnholt.h"
#include "game/gameplay/LevelEventMonitor.h"
#include "game/gameplay/RunLinks.h"
#include "game/gameplay/controllable/MainChar.h"
#include "game/gameplay/controllable/StrikeTarget.h"
#include "game/gameplay/ui/GameHud.h"
#include "game/gameplay/ui/HudController.h"
#include "game/gameplay/ui/Launcher.h"
#include "game/management/FPI.h"
#include "game/management/GameplayMain.h"
#include "game/swc/ui/PanelReliveParent.h"
#include "game/platformerBasics/PlayerInterface.h"
#include "game/visual/LevelSprite.h"
#include "platform/core/Rng.h"
#include "platform/display/Stage.h"

namespace varnholt {

namespace {
// Where a press that only stops the launch meter goes: the middle of the stage, clear of the
// pause button.
constexpr double PRESS_X = 400, PRESS_Y = 300;
// The pointer's height while steering (any height below the pause button's corner).
constexpr double DRAG_Y = 300;
// The launch meter is stopped once its reading passes a threshold drawn per run in this range.
constexpr double LAUNCH_LOW = 0.82, LAUNCH_SPAN = 0.16;
}  // namespace

std::string Autoplay::RunRecord::json() const {
    std::ostringstream out;
    out << "{\"run\": " << run << ", \"distance\": " << distance << ", \"gold\": " << gold << ", \"kills\": " << kills
        << ", \"floor\": " << floor << ", \"frames\": " << frames << "}";
    return out.str();
}

Autoplay::Autoplay(vh::Stage& stage) : stage_(stage) {
    // No relive screen yet: the offer is declined a moment after it opens.
    RunLinks::showRelive = [this](std::function<void(bool)> answer) {
        pendingRelive_ = std::move(answer);
        declineIn_ = DECLINE_DELAY;
    };
    // No help screen yet: it is closed at once, which resumes the run as its close does.
    RunLinks::displayHelpContentPanel = [](std::function<void()> closed) {
        if (Global::fpi) Global::fpi->resumeGame();
        if (closed) closed();
    };
}

Autoplay::~Autoplay() {
    RunLinks::showRelive = nullptr;
    RunLinks::displayHelpContentPanel = nullptr;
}

void Autoplay::step() {
    if (declineIn_ >= 0 && declineIn_-- == 0 && pendingRelive_) {
        auto answer = std::move(pendingRelive_);
        pendingRelive_ = nullptr;
        GameplayMain::inRelivePanel = false;
        answer(buyRelives && payRelive());
    }
    if (inRun_) {
        ++runFrames_;
        if (!runOver()) {
            launchStep();
            knightStep();
            return;
        }
        runEndStep();
        return;
    }
    if (Global::inGameplay && !Global::gameplayCleared) {
        inRun_ = true;
        runFrames_ = 0;
        endWait_ = -1;
        launchAt_ = LAUNCH_LOW + LAUNCH_SPAN * vh::Rng::next();
        return;
    }
    if (!records_.empty() && Global::fpi && waitFrames_ > 0 && --waitFrames_ == 0) {
        // The preparation screen's start button: the screen goes, then the run starts.
        if (Varnholt* shell = Varnholt::instance()) shell->removePanel(Varnholt::PANEL_DETAIL);
        Global::fpi->startGame();
    }
}

bool Autoplay::payRelive() {
    GameStats* record = Global::gameStats.get();
    if (!record) return false;
    const int price = PanelReliveParent::costOf(GameplayMain::distance.get());
    if (record->cash() < price) return false;
    record->addCash(-price);
    HudController::instance().updateGold();
    return true;
}

bool Autoplay::runOver() const {
    if (Global::gameplayCleared) return true;
    // The end of the run hides the in-run display and, a little later, pauses the run and
    // hands its totals over.
    // The story's end is no death: the all-cleared overlay reports it with the knight alive.
    MainChar* knight = MainChar::instance;
    return knight && (knight->isDead() || knight->storyCleared) &&
           GameplayMain::gameState() == GameplayMain::GS_PAUSED && !HudController::instance().hud().visible();
}

void Autoplay::launchStep() {
    const vh::Ref<Launcher>& meter = Launcher::instance;
    if (!meter || !PlayerInterface::onMouseDownCB || !PlayerInterface::isActive) return;
    if (meter->percentThrow < launchAt_) return;
    stage_.pointerDown(PRESS_X, PRESS_Y);
    stage_.pointerUp(PRESS_X, PRESS_Y);
}

vh::DisplayObject* Autoplay::target() const {
    MainChar* knight = MainChar::instance;
    if (!knight || !knight->parent()) return nullptr;
    vh::DisplayObject* best = nullptr;
    double bestDistance = 0;
    vh::DisplayObjectContainer& layer = *knight->parent();
    for (int i = 0; i < layer.numChildren(); ++i) {
        vh::DisplayObject* child = layer.getChildAt(i).get();
        auto* monster = dynamic_cast<StrikeTarget*>(child);
        if (!monster || monster->strikeIsDead() || !child->visible() || child->y() <= knight->y()) continue;
        const double d = std::hypot(child->x() - knight->x(), child->y() - knight->y());
        if (!best || d < bestDistance) {
            best = child;
            bestDistance = d;
        }
    }
    return best;
}

void Autoplay::knightStep() {
    MainChar* knight = MainChar::instance;
    if (!knight || !knight->inGame || knight->reliving || knight->isDead() || !PlayerInterface::isActive) {
        pressed_ = false;
        return;
    }
    vh::DisplayObject* monster = target();
    if (!monster) {
        if (pressed_) release();
        return;
    }
    const double knightX = knight->localToStage({0, 0}).x;
    const double goalX = monster->localToStage({0, 0}).x;
    if (!pressed_) {
        pointerX_ = knightX;
        stage_.pointerDown(pointerX_, DRAG_Y);
        pressed_ = true;
        return;
    }
    const double dx = goalX - knightX;
    const bool canDive = !knight->stomping && knight->attackCooldown() <= 0;
    if (std::abs(dx) < DIVE_WINDOW && canDive) {
        release();
        return;
    }
    pointerX_ += std::clamp(dx, -DRAG_STEP, DRAG_STEP);
    stage_.pointerMove(pointerX_, DRAG_Y);
}

void Autoplay::release() {
    stage_.pointerUp(pointerX_, DRAG_Y);
    pressed_ = false;
}

bool Autoplay::cardsStep() {
    Varnholt* shell = Varnholt::instance();
    if (!shell || !shell->unLockContentPanelShown()) {
        cardWait_ = 0;
        return false;
    }
    if (++cardWait_ % CARD_TAP_EVERY != 0) return true;
    auto card = std::dynamic_pointer_cast<vh::DisplayObjectContainer>(shell->panel(Varnholt::PANEL_KILLED_BOSS_PANEL));
    vh::Ref<vh::DisplayObject> button = card ? card->getChildByName("continueGameBtn") : nullptr;
    if (!button) {
        // A card without its button cannot be continued: the run's end goes on without it.
        shell->removePanel(Varnholt::PANEL_KILLED_BOSS_PANEL);
        return false;
    }
    if (pressed_) release();
    const vh::Rectangle r = button->getBounds(nullptr);
    const double x = r.x + r.width / 2, y = r.y + r.height / 2;
    stage_.pointerMove(x, y);
    stage_.pointerDown(x, y);
    stage_.pointerUp(x, y);
    return true;
}

void Autoplay::runEndStep() {
    // The boss-killed cards first, one tap on after another, as the chain shows them.
    if (cardsStep()) return;
    // The end of the run rests a moment (the player reading the debrief), then goes on as the
    // end-of-run screens' buttons do.
    if (endWait_ < 0) endWait_ = NEXT_RUN_DELAY;
    if (endWait_-- > 0) return;
    const int kills = MainChar::instance ? MainChar::instance->kills() : 0;
    if (!Global::gameplayCleared && Global::fpi) Global::fpi->goOnFail();
    leaveRunEndScreens();
    inRun_ = false;
    pressed_ = false;
    RunRecord r;
    r.run = static_cast<int>(records_.size()) + 1;
    r.distance = FPI::distThisRun;
    r.gold = FPI::totalCashThisRun;
    r.kills = kills;
    r.floor = LevelEventMonitor::numDoors;
    r.frames = runFrames_;
    records_.push_back(r);
    waitFrames_ = NEXT_RUN_DELAY;
    if (onRunEnd) onRunEnd(r);
}

void Autoplay::leaveRunEndScreens() {
    // As the debrief's button does: the run-end screens go (a wheel still open credits its
    // reward as the debrief leaves) and the preparation screen opens; nothing of one run's
    // end stays on screen over the next run.
    Varnholt* shell = Varnholt::instance();
    if (!shell) return;
    shell->removePanel(Varnholt::PANEL_GAMEOVER_MISSION);
    shell->removePanel(Varnholt::PANEL_GAMEOVER);
    shell->hideHandClickMC();
    if (Global::fpi) Global::fpi->gotoShop();
    if (Global::gameStats) Global::gameStats->save();
}

}  // namespace varnholt
