#pragma once

#include "platform/core/Ref.h"
#include "platform/timeline/TimelineClip.h"

namespace varnholt {

// The potion row's picture: the potion of a level (`potionImg`, frame n for level n) under
// a lock (`lockMC`) that the row removes once a potion is owned.
class PotionImgMCParent : public vh::TimelineClip {
public:
    void onSymbolBuilt() override;
    const vh::Ref<vh::TimelineClip>& potionImg() const { return potionImg_; }
    const vh::Ref<vh::TimelineClip>& lockMC() const { return lockMC_; }

private:
    vh::Ref<vh::TimelineClip> potionImg_, lockMC_;
};

}  // namespace varnholt
