#pragma once

#include <functional>

#include "platform/core/Ref.h"
#include "platform/timeline/TimelineClip.h"

namespace varnholt {

// The help overlay: three looping steps ("step1" to "step3") walked with the previous and
// next buttons; the close button, shown only at step 3, removes it, saves the player record
// and resumes the run when there is one, then calls the finish action once.
class HelpContentMC : public vh::TimelineClip {
public:
    static constexpr int STEPS = 3;

    ~HelpContentMC() override;
    void onSymbolBuilt() override;
    // The finish action (none from the title screen).
    void setFinish(std::function<void()> done) { done_ = std::move(done); }
    void dispose();

    int step() const { return step_; }

private:
    void onClick(vh::Event& e);
    void goToStep(int step);
    void close();
    void showButtonsOfStep();

    vh::Ref<vh::DisplayObject> preStepBtn_, nxtStepBtn_, closeBtn_;
    std::function<void()> done_;
    int step_ = 1;
};

}  // namespace varnholt
