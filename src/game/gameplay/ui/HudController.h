#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/timeline/TimelineClip.h"

namespace varnholt {

class GameHud;

// The facade of the in-run display: one object, made on first use with its GameHud (hidden,
// on top of the shell's display), never destroyed. The run controller shows, hides and
// resets it; the knight, the progression monitor, the pickups, the monsters and the front
// controller feed it values.
class HudController {
public:
    static HudController& instance();
    // Drops the controller and its display (tests: the next use makes new ones).
    static void release();
    // Registers the code bases of the display's drawn widgets with the class factory.
    static void registerClasses();

    void showHud(bool shown);
    void showGameHud();
    void showTimer(bool shown);
    void setTimeLeft(const std::string& text);
    // Lives bar: the armour level read again, then fill = lives / maximum.
    void update(int lives);
    // The bar's loss on a hurt; the number does not enter the result.
    void removePoints(double points);
    // Speed number: the value cut toward zero.
    void setSpeed(double value);
    void setMaxMult(double value);
    double currentValue() const;
    void setCurrentValue(double value);
    void reset();
    void setDistance(double cur, double next);
    void updateGold();
    // The bomb-combo pop-up: shown (made when none is on display, with the count when above
    // 0) or removed.
    void showCombo(bool show, int killedNum = 0);
    void setComboPos(double x, double y);
    void showHurtTransition();
    void updateMax(int) {}
    void setSpeedMark(double) {}
    void showMissioinProgress(int, const std::string&) {}
    void showLaunchMeter(bool) {}

    GameHud& hud() { return *_hud; }
    // The pop-up on display, or null.
    vh::TimelineClip* comboClip() const;

private:
    HudController();

    vh::Ref<GameHud> _hud;
    vh::Ref<vh::TimelineClip> _combo;
    vh::Ref<vh::TimelineClip> _hurtTrans;
};

}  // namespace varnholt
