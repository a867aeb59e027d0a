#pragma once

#include "game/gameplay/enemies/BasicNinjaEnemy.h"

namespace varnholt {

// A jumper with a stronger jump (x 1.6) under heavier gravity (x 1.1) and a stiffer vertical
// friction (x 0.988). Writing `vulnerable` is a command: false starts the attack, true goes
// back to idle; nothing is stored, so the hit gate always finds it open.
class HadoukenEnemy : public BasicNinjaEnemy {
public:
    void init() override;
    void setVulnerable(bool value) override;

protected:
    virtual void attack();
};

}  // namespace varnholt
