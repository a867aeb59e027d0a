#pragma once

#include <vector>

#include "game/platformerBasics/beings/DisplayedBeign.h"

namespace varnholt {

class ColClipAddEvent;
class CollisionClip;

// A being whose attack zones carry its damage. Attack zones announce themselves on their
// owner when they register with the collision engine ("AttackClipAddEvent"); init writes
// myDamages, truncated, into each one's data. The list holds the zones weakly: a zone that
// has ended is skipped.
class DamagingBeign : public DisplayedBeign {
public:
    DamagingBeign();

    void init() override;

    double myDamages = 2;

protected:
    virtual void manualAddAttackClip(CollisionClip* clip);
    virtual void initAttackClips();

private:
    void onAttackClipAdded(ColClipAddEvent& event);

    std::vector<vh::WeakRef<CollisionClip>> attackClips_;
};

}  // namespace varnholt
