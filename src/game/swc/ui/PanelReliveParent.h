#pragma once

#include <functional>

#include "platform/core/Ref.h"
#include "platform/timeline/TimelineClip.h"

namespace varnholt {

// The relive offer: prices a second chance at two gold per metre climbed (at most 100,000),
// shows the price digit by digit on its price button, takes no clicks during its twelve
// intro frames, and answers its callback once: true when the relive was paid, false when it
// was declined. A pop-up of its own: it takes itself away when it answers.
class PanelReliveParent : public vh::TimelineClip {
public:
    static constexpr int MAX_COST = 100000;
    // The frame of the intro's end, from which clicks go through.
    static constexpr int OPEN_FRAME = 13;
    // The face of the gold price.
    static constexpr int GOLD_FACE = 2;

    ~PanelReliveParent() override;
    void onSymbolBuilt() override;
    // Stores the answer (the shell passes the callback of showRelive).
    void setCallback(std::function<void(bool)> answer) { callback_ = std::move(answer); }

    // The price of a run of `distance` metres: int(2 x distance), kept within 0 and MAX_COST.
    static int costOf(double distance);
    int reliveCost = 0;

private:
    void onClick(vh::Event& e);
    void close(bool bought);

    vh::Ref<vh::TimelineClip> inside_;
    vh::Ref<vh::DisplayObject> btnClose_;
    vh::Ref<vh::DisplayObject> btnConfirm_;
    vh::Ref<vh::TimelineClip> btnConfirmMC_;
    std::function<void(bool)> callback_;
    bool closed_ = false;
};

}  // namespace varnholt
