/*
 * Builds the in-run display from drawn classes and refreshes its parts; a part that could not be
 * made stays null and its setters do nothing. The speed bonus runs through currentValue: callers
 * set it, reduceCombo lowers it, and ffUpdate pays a boost from it, then bounds it and draws the
 * fill. reset belongs before each run, since it takes the multiplier and the bar's maximum from
 * the stored glyph level.
 */
#include "game/gameplay/ui/GameHud.h"

#include <algorithm>
#include <cmath>

#include "game/Global.h"
#include "game/SwcDefine.h"
#include "game/gameplay/RunLinks.h"
#include "game/gameplay/RunMissionTrackers.h"
#include "game/gameplay/ui/ComboMCParent.h"
#include "game/gameplay/ui/DistanceBarParent.h"
#include "game/gameplay/ui/HudLvMCParent.h"
#include "game/management/GameplayMain.h"
#include "platform/display/DisplayObjectContainer.h"

namespace varnholt {

namespace {

constexpr const char* PLAYING = "playing";
// Pause button: 20 units from the right edge and 10 from the top.
constexpr double PAUSE_RIGHT = 20, PAUSE_TOP = 10;

int storedLevel(int GameStats::*field) { return Global::gameStats ? (*Global::gameStats).*field : 0; }

vh::Ref<vh::DisplayObject> make(const char* name) { return SwcDefine::makeDrawnClass(name); }

// A part of the display that only shows: taps go through it (to the stage, where a press is
// the knight's), so that none of its children, at whatever scale, stands over the pause button.
void displayOnly(vh::DisplayObject& part) {
    part.setPointerEnabled(false);
    if (auto* c = dynamic_cast<vh::DisplayObjectContainer*>(&part)) c->setPointerChildren(false);
}

}  // namespace

GameHud::GameHud() {
    ftUpdate = FrameTask::create([this] { ffUpdate(); }, true, 0, 1, 0, PLAYING);

    timer = make("timeIndicator");
    pauseButton = make("pauseButton");
    speedMC = make("SpeedMC");
    // The cast gives null when the class is made as another type, and the bar is then left out.
    comboMC = std::dynamic_pointer_cast<ComboMCParent>(make("ComboMC"));
    lvMC = std::dynamic_pointer_cast<HudLvMCParent>(make("HudLvMC"));
    distanceBar = std::dynamic_pointer_cast<DistanceBarParent>(make("DistanceBar"));
    goldMC = make("GameHudGoldMC");

    if (timer) {
        timer->setX(STAGE_WIDTH - 150);
        timer->setY(52);
        displayOnly(*timer);
        addChild(timer);
    }
    if (pauseButton) {
        // The x depends on the drawn width: a button 40 wide stands at 800 - 20 - 40 = 740.
        pauseButton->setX(STAGE_WIDTH - PAUSE_RIGHT - pauseButton->width());
        pauseButton->setY(PAUSE_TOP);
        pauseButton->addEventListener("click", this, &GameHud::onPause);
        addChild(pauseButton);
    }
    if (speedMC) {
        speedMC->setX(10);
        speedMC->setY(6);
        displayOnly(*speedMC);
        addChild(speedMC);
    }
    if (comboMC) {
        comboMC->setX(10);
        comboMC->setY(48);
        comboMC->setFill(0);
        displayOnly(*comboMC);
        addChild(comboMC);
    }
    if (lvMC) {
        lvMC->setY(8);
        displayOnly(*lvMC);
        addChild(lvMC);
        centreLives();
    }
    if (distanceBar) {
        distanceBar->setX(8);
        distanceBar->setY(92);
        displayOnly(*distanceBar);
        addChild(distanceBar);
        // A next mark of 0 means none is pending, so the current bar starts full.
        distanceBar->update(GameplayMain::distance, 0);
    }
    if (goldMC) {
        goldMC->setX(530);
        goldMC->setY(10);
        displayOnly(*goldMC);
        addChild(goldMC);
        updateGold();
    }
}

GameHud::~GameHud() {
    // The task's callback holds a bare pointer to this object, so it must not run on.
    if (ftUpdate) ftUpdate->setEnabled(false);
}

void GameHud::onPause(vh::Event&) { RunLinks::call(RunLinks::displayPausePanel); }

vh::Ref<vh::TextField> GameHud::field(const vh::Ref<vh::DisplayObject>& widget, const char* name) const {
    // A null widget, or one that is no container, gives null, which the callers take as nothing to
    // write to.
    auto* c = dynamic_cast<vh::DisplayObjectContainer*>(widget.get());
    return c ? c->getChild<vh::TextField>(name) : nullptr;
}

void GameHud::centreLives() {
    if (lvMC) lvMC->setX(static_cast<int>(STAGE_WIDTH - lvMC->width()) >> 1);
}

void GameHud::setCurrentMult(double value) {
    // The inner max keeps the upper bound from falling below 1, as std::clamp needs ordered
    // bounds. The static combo gets only the whole part.
    currentMult_ = std::clamp(value, 1.0, std::max(1.0, static_cast<double>(maxMult)));
    Global::combo = static_cast<int>(currentMult_);
}

void GameHud::reset() {
    // Glyph level 2 gives multiplier 3 and the maximum MAXS[2] = 30. The multiplier is at least 1,
    // so the index cannot fall below 0.
    setCurrentMult(storedLevel(&GameStats::glyph) + 1);
    // A damaged record's glyph level never reads past the table of maxima.
    currentMax = MAXS[std::min(static_cast<std::size_t>(currentMult_) - 1, MAXS.size() - 1)];
    currentValue = 0;
    centreLives();
    updateGold();
}

void GameHud::ffUpdate() {
    // Tested before the clamp below, which would cut off the excess that triggers it. With a
    // maximum of 30, a value of 30 only fills the bar; 31 adds 30 to the speed, and the extra 1 is
    // lost. At maxMult the bar stays full without paying.
    if (currentValue > currentMax && currentMult_ < maxMult) {
        ++Global::acceleratedTimes;
        RunLinks::writeGlobalSpeed(GameplayMain::globalSpeed + currentMax);
        currentValue = 0;
    }
    const double fill = std::clamp(currentValue / currentMax, 0.0, 1.0);
    currentValue = std::clamp(currentValue, 0.0, currentMax);
    if (comboMC) comboMC->setFill(fill);
    RunMissionTrackers::checkSpeedBarLevels();
}

void GameHud::reduceCombo() {
    const int armour = std::clamp(storedLevel(&GameStats::armor), 0, 6);
    // Level 3 with a maximum of 30 costs 0.7 * 30 = 21. The value may lie below 0 until the next
    // ffUpdate clamps it.
    currentValue -= (1 - 0.1 * armour) * currentMax;
}

void GameHud::updateLives(int lives) {
    if (lvMC) lvMC->updateBlood(lives);
}

void GameHud::setSpeed(double value) {
    if (auto tf = field(speedMC, "speedTF")) tf->setText(std::to_string(static_cast<long long>(std::trunc(value))));
}

void GameHud::setDistance(double cur, double next) {
    if (distanceBar) distanceBar->update(cur, next);
}

void GameHud::showTimer(bool shown) {
    if (timer) timer->setVisible(shown);
}

void GameHud::timeLeft(const std::string& text) {
    if (auto tf = field(timer, "txt")) tf->setText(text);
}

void GameHud::updateGold() {
    if (auto tf = field(goldMC, "goldTF")) tf->setText(std::to_string(Global::gameStats ? Global::gameStats->cash() : 0));
}

}  // namespace varnholt
