#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/core/Ref.h"
#include "platform/timeline/TimelineClip.h"

namespace vh {
class Sprite;
class TextField;
}  // namespace vh

namespace varnholt {

// The lottery wheel over the debrief: 18 sectors, each a multiplier of the run's reward
// (curPlayDistanceReward of the run controller). A spin turns the wheel one sector per step
// at a pace that starts at 60 steps a second and drops by 5 to 8 about every half second;
// the step that takes the pace to 0 or below stops the wheel, multiplies the reward, shows
// the multiplier, and counts the gold text up. The wheel keeps its own pace: the display
// runs at its usual rate throughout. The player may spin again while the reward stays above
// 0 and leaves with the close button; the debrief credits the reward as the wheel left it.
class PanelLotteryParent : public vh::TimelineClip {
public:
    static constexpr int SECTORS = 18;
    static constexpr std::array<double, SECTORS> rewardArr = {0.1, 6, 0.3, 1, 1.1, 0.6, 2, 0.8, 0.9,
                                                              1, 0.2, 1.8, 1.3, 0.7, 1.6, 0.4, 2, 0.5};
    static constexpr double START_PACE = 60;
    static constexpr const char* COUNT_KEY = "PanelLotteryUpdateGold";
    static constexpr int COUNT_RATE = 10;

    ~PanelLotteryParent() override;
    void onSymbolBuilt() override;

    // The reward that stopping on sector `frame` (1 to 18) makes of `reward`: the 64-bit
    // floating-point product truncated toward zero, kept within 0 and the gold cap.
    static std::int64_t multiplied(std::int64_t reward, int frame);
    // The result's text: "x" and the multiplier in its shortest form (x6, x0.1, x1.1).
    static std::string resultText(double multiplier);

    // A press on the spin button (when it takes presses) and on the close button.
    void spin();
    void close();

    // One step of the wheel at its present pace: the next sector and the slow-down. Called
    // as many times per display frame as the pace asks.
    void step();

    bool spinning() const { return spinning_; }
    double pace() const { return pace_; }
    std::int64_t totalIncrease = 0;
    std::int64_t everyIncrease = 0;
    std::int64_t curIncrease = 0;
    int curNum = 0;
    int totalNum = 0;
    int reduceFrame = 0;
    int bgSoundCurLen = 0;

private:
    void onFrame(vh::Event&);
    void onSpinPress(vh::Event&);
    void onClosePress(vh::Event&);
    void countUp();
    void registerCountUp();
    void stopWheel();
    void showResult(double multiplier);
    void credit();
    void restartSpinSound(bool loop);
    void setGold(std::int64_t value);
    void killTweens();

    vh::Ref<vh::TimelineClip> btnMC_;
    vh::Ref<vh::DisplayObject> btnClose_;
    vh::Ref<vh::TextField> goldTF_;
    vh::Ref<vh::DisplayObject> coinUi_;
    vh::Ref<vh::Sprite> resultHolder_;
    vh::Ref<vh::TimelineClip> result_;
    double pace_ = START_PACE;
    double stepCredit_ = 0;
    bool spinning_ = false;
    bool spinTakesPresses_ = true;
    bool closed_ = false;
};

}  // namespace varnholt
