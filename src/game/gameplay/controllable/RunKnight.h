#pragma once

namespace vh {
class DisplayObject;
}

namespace varnholt {

class CurrentGameStats;

// The knight as the run sees him: what the run controller, the progression monitor, the lava
// and the run trace ask of him. The knight's class implements it; the run never names that
// class, so the run's tests drive it with a small fake knight.
//
// `current` is the knight in play: the knight sets it to himself when he starts and clears it
// when he ends (the accessor `instance` of the knight's class and this are the same object),
// so it is null between runs. The run controller makes the knight through
// GameplayMain::knightMaker.
class RunKnight {
public:
    static RunKnight* current;

    virtual ~RunKnight() {
        if (current == this) current = nullptr;
    }

    // The display object of the knight: the owner (`mediator`) of his hit zones.
    virtual vh::DisplayObject& knightDisplay() = 0;

    // The run start: the stat record of the run (`myStats`) is handed over, then the knight
    // starts (`init`). He is already in the level's game layer.
    virtual void startRun(CurrentGameStats& stats) = 0;

    // `inGame`: from the end of the launch rise until his death, except during the floor
    // rocket.
    virtual bool knightInGame() const = 0;
    // `isDead`.
    virtual bool knightIsDead() const = 0;
    // `isInvincible`: potion or relive invincibility.
    virtual bool knightIsInvincible() const = 0;
    // `jumpTween` set: launch rise, rebound, reappear rise, floor rocket.
    virtual bool knightInJumpTween() const = 0;
    // `reliving`.
    virtual bool knightReliving() const = 0;
    // `curLife`.
    virtual int knightLives() const = 0;

    // `dieLava`: the knight dies in the lava.
    virtual void knightDieLava() = 0;
    // `bounce`: the knight bounces off (the lava, while invincible).
    virtual void knightBounce() = 0;
};

}  // namespace varnholt
