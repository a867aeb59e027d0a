#pragma once

namespace varnholt {

class MainChar;

// Anything that can harm the knight: a monster's attack zone or a projectile. Its owner
// implements this; the knight reads it when the harming zone touches his weak zone.
class iHurter {
public:
    virtual ~iHurter() = default;

    // The damage of the harm (the knight loses one life whatever its value).
    virtual int hurterDamage() const = 0;
    // A monster (as opposed to a projectile): a touch by one makes the knight rebound.
    virtual bool hurterIsMonster() const = 0;
    // A monster whose death has begun: its touch harms nothing.
    virtual bool hurterIsDead() const { return false; }
    // A projectile touching an invincible knight is sent back (it then harms monsters).
    virtual void getReturned(MainChar&) {}
};

}  // namespace varnholt
