#pragma once

#include <array>

#include "platform/core/Ref.h"
#include "platform/core/Timer.h"
#include "platform/timeline/TimelineClip.h"

namespace vh {
class PropertyWatcher;
}

namespace varnholt {

// The knight of the preparation screen with his weapon, armour and boots at the player
// record's levels. A piece whose level changes shows the new level and plays its 20-frame
// flourish; the weapon's shine plays every 4 s unless the weapon stood at level 6 when the
// view was built. The watches and the timer end with the view.
class CharacterMCParent : public vh::TimelineClip {
public:
    static constexpr double SHINE_MS = 4000;
    static constexpr int WEAPON = 0, ARMOR = 1, BOOTS = 2;

    CharacterMCParent();
    ~CharacterMCParent() override;
    void onSymbolBuilt() override;
    void dispose();

    const vh::Ref<vh::TimelineClip>& piece(int i) const { return pieces_[i]; }
    const vh::Ref<vh::TimelineClip>& inside(int i) const { return insides_[i]; }
    const vh::Ref<vh::TimelineClip>& shine() const { return shine_; }
    bool shineTimerRunning() const { return shineTimer_.running(); }

private:
    void onShine(vh::Event& e);

    std::array<vh::Ref<vh::TimelineClip>, 3> pieces_{}, insides_{};
    std::array<vh::Ref<vh::PropertyWatcher>, 3> watches_{};
    vh::Ref<vh::TimelineClip> shine_;
    vh::Timer shineTimer_;
};

}  // namespace varnholt
