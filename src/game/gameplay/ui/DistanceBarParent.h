#pragma once

#include "platform/core/Ref.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace varnholt {

// The distance bar down the left side: the record bar and the current bar (second and third
// children) standing on the widget's bottom edge (HEIGHT) and growing upward in proportion
// to the next floor mark, their labels, the next mark's label near the top, and a marker
// beside the current distance.
class DistanceBarParent : public vh::Sprite {
public:
    static constexpr double HEIGHT = 222;
    static constexpr double LABEL_GAP = 25;

    void onSymbolBuilt() override;
    // cur and next in metres (cut to integers); the record follows cur once reached. With no
    // floor mark pending (next 0 or less) the current bar is full and the mark's label hidden.
    void update(double cur, double next);

    vh::Ref<vh::DisplayObject> maxRecordBar, curDistanceBar, markMC;
    vh::Ref<vh::TextField> maxRecordTF, curDistanceTF, nxtDoorDistanceTF;
};

}  // namespace varnholt
