#pragma once

namespace varnholt {

class MainChar;

// What the knight reads and calls of a monster (or pickup) whose weak zone his attack zone
// touched while he moved down: the monster base implements it.
class StrikeTarget {
public:
    virtual ~StrikeTarget() = default;

    // Dying, dead, or retreated at a floor cut-scene.
    virtual bool strikeIsDead() const = 0;
    // May be struck although dead.
    virtual bool strikeCanTouchWhenDead() const = 0;
    // Marked as a combo monster (wins the choice of target).
    virtual bool strikeIsCombo() const = 0;
    virtual double strikeDefense() const = 0;
    // Its y in the game layer (the topmost touched monster is struck).
    virtual double strikeY() const = 0;
    // A dead monster that may not be struck is pushed down by this much.
    virtual void strikePushDown(double addedVY) = 0;
    // The strike: health lowered by amount, the knight as attacker, not forced.
    virtual void strikeHurt(double amount, MainChar& attacker) = 0;
};

}  // namespace varnholt
