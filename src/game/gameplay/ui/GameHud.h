#pragma once

#include <array>
#include <string>

#include "game/display/framer/FrameTask.h"
#include "platform/core/Ref.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace varnholt {

class ComboMCParent;
class DistanceBarParent;
class HudLvMCParent;

// The in-run display: speed number, speed-bonus bar, lives bar, distance bar, gold counter,
// run timer and pause button, over the tower. Made once, hidden, and reset at every run
// start; it also owns the speed-bonus rule (kills fill the bar; a full bar pays its maximum
// as speed).
//
// Its frame task runs in mode "playing" from its construction for the application's life.
class GameHud : public vh::Sprite {
public:
    static constexpr std::array<double, 7> MAXS = {10, 20, 30, 40, 50, 60, 170};
    static constexpr double STAGE_WIDTH = 800;

    GameHud();
    ~GameHud() override;

    double currentMult() const { return currentMult_; }
    // Bounded to [1, maxMult]; also the static combo of Global.
    void setCurrentMult(double value);

    void setSpeed(double value);
    void updateLives(int lives);
    // The bar's loss on a hurt: the whole bar at armour level 0, 40 % of it at level 6.
    void reduceCombo();
    void setDistance(double cur, double next);
    void showTimer(bool shown);
    void timeLeft(const std::string& text);
    void reset();
    void updateMax(int) {}
    void updateGold();

    // The per-frame update: the boost, then the bar's fill, then the speed-bonus mission.
    void ffUpdate();

    double currentMax = MAXS[0];
    double currentValue = 0;
    int maxMult = 7;
    vh::Ref<FrameTask> ftUpdate;
    vh::Ref<vh::DisplayObject> goldMC;

    vh::Ref<vh::DisplayObject> timer, pauseButton, speedMC;
    vh::Ref<ComboMCParent> comboMC;
    vh::Ref<HudLvMCParent> lvMC;
    vh::Ref<DistanceBarParent> distanceBar;

private:
    void onPause(vh::Event& event);
    void centreLives();
    vh::Ref<vh::TextField> field(const vh::Ref<vh::DisplayObject>& widget, const char* name) const;

    double currentMult_ = 1;
};

}  // namespace varnholt
