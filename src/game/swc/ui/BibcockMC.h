#pragma once

#include "platform/core/Ref.h"
#include "platform/timeline/TimelineClip.h"

namespace varnholt {

// A boss icon of the debrief's row: its part bossMC shows boss n at frame n; the icon rests
// at frame 1 (not killed) and at frame 10 ("killed"), and "showKilled" plays the kill
// animation up to frame 10. The drawing's own scripts hold the stops.
class BibcockMC : public vh::TimelineClip {
public:
    void onSymbolBuilt() override;
    // Shows boss `n` on the icon.
    void showBoss(int n);
    vh::TimelineClip* bossMC() const { return bossMC_.get(); }

private:
    vh::Ref<vh::TimelineClip> bossMC_;
};

}  // namespace varnholt
