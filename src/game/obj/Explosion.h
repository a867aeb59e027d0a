#pragma once

#include <cstdint>

#include "game/gameplay/enemies/MonsterHitter.h"
#include "game/platformerBasics/beings/AvatarizedInstantiatedBeign.h"

namespace varnholt {

class MainChar;

// A damaging explosion: a short drawn animation whose hit zone (channel "attackCol") hurts
// every monster it touches, once per unbroken contact, by bombLevel / max(1, defense -
// damage + 1), forced, with the knight as attacker.
class Explosion : public AvatarizedInstantiatedBeign, public MonsterHitter {
public:
    Explosion();

    std::int32_t bombLevel = 0;
    bool fromBomb = false;
    std::int32_t damage = 0;

    // The knight named in the hits; read back only while he is still the live knight.
    void setMaster(MainChar* knight) { myMaster_ = knight; }
    MainChar* myMaster() const;

    // The amount of a hit on a monster of that defense.
    double amountFor(double defense) const;
    void hurtThis(BasicNinjaEnemy& monster) override;
    bool hitsOncePerContact() const override { return true; }

private:
    MainChar* myMaster_ = nullptr;
};

}  // namespace varnholt
