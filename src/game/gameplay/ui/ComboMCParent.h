#pragma once

#include "platform/core/Ref.h"
#include "platform/timeline/TimelineClip.h"
#include "platform/watch/PropertyWatcher.h"

namespace varnholt {

// The speed-bonus bar: one frame per stored glyph level (frame = level + 1), following the
// player record's `glyph` through a property watch, and a child `_mask` whose horizontal
// scale is the bar's fill.
class ComboMCParent : public vh::TimelineClip {
public:
    void onSymbolBuilt() override;
    // Fill from 0 (empty) to 1 (full).
    void setFill(double fill);
    double fill() const;

private:
    void showGlyphLevel(double level);

    vh::Ref<vh::PropertyWatcher> watch_;
};

}  // namespace varnholt
