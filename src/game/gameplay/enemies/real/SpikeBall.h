#pragma once

#include "game/gameplay/enemies/BasicNinjaEnemy.h"

namespace varnholt {

// A spiked ball: after a countdown it warns (flash, "prepAttack"), pushes its spikes out
// ("attack") for `spikeInTime` frames and pulls them in ("idle"). From 3 frames after the
// spikes come out until they go in, a falling knight who strikes it takes a hit too. Runs the
// cycle once in its life; never counts in the wave count.
class SpikeBall : public BasicNinjaEnemy {
public:
    static constexpr int DANGER_DELAY = 3;
    static constexpr int WARNING_FLASH_INTERVAL = 2;

    int maxTimeBeforeSpike = 45;
    int warningTime = 30;
    int firstAdvance = 0;
    int spikeInTime = 30;
    int curTimeBeforeSpike = 0;
    bool flagDangerSpike = false;
    bool hurtPlayer = false;
    vh::Ref<DelayedTask> dtSpike;
    vh::Ref<DelayedTask> dtDealDmg;

    void commonInit() override;
    void commonDestroy() override;
    void timelineSpawn() override {}
    void hurt(double amount, MainChar* attacker, bool force = false, bool fromBomb = false) override;
    void die(MainChar* attacker, bool fromBomb = false) override;
    bool setStat(std::string_view key, double value) override;

protected:
    void ffUpdate() override;
    void onWeakTouched(TouchEvent& event) override;
    virtual void beginSpikeOut();
    virtual void spikeOut();
    virtual void spikeIn();
    void cancelSpikes();
};

}  // namespace varnholt
