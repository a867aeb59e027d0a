#pragma once

namespace varnholt {

class BasicNinjaEnemy;

// Anything besides the knight whose zone hurts a monster on contact with its weak zone: an
// explosion (once per unbroken contact) or a reflected projectile (at each contact).
class MonsterHitter {
public:
    virtual ~MonsterHitter() = default;
    // Hurts the monster by this hitter's own amount.
    virtual void hurtThis(BasicNinjaEnemy& monster) = 0;
    // True for explosions: a monster takes one hit per unbroken contact with it.
    virtual bool hitsOncePerContact() const = 0;
};

}  // namespace varnholt
