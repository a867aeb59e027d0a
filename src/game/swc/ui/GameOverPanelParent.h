#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/display/Sprite.h"

namespace vh {
class PropertyWatcher;
class Shape;
class TextField;
}  // namespace vh

namespace varnholt {

class BibcockMC;
class DelayedTask;
class PanelLotteryParent;

// The debrief, the last screen of a run's end: the run's distance (which follows the front
// controller's count-up), the reward and the row of boss icons. It puts the lottery wheel
// over itself when it arrives; when the wheel leaves, it credits the reward the wheel left
// (once), saves, counts the reward text up and, 20 frames later, animates the icons of the
// bosses killed in this run. Its button leads to the preparation screen.
class GameOverPanelParent : public vh::Sprite {
public:
    static constexpr const char* COUNT_KEY = "GameOverPanelUpdateGold";
    static constexpr int COUNT_RATE = 10;
    static constexpr int ICONS_DELAY = 20;

    ~GameOverPanelParent() override;
    void onSymbolBuilt() override;
    // Called by the shell as it removes the screen: ends the click listener, the distance
    // watch, the count-up and the pending icon task.
    void dispose();

    // The boss icons of the row, in boss order.
    const std::vector<vh::Ref<BibcockMC>>& icons() const { return icons_; }
    PanelLotteryParent* lottery() const { return lottery_.get(); }
    // The reward credited when the wheel left (0 until then).
    std::int64_t credited() const { return total_; }
    // One tick of the reward's count-up (the text animator's 100 ms tick).
    void countUp();

private:
    void onClick(vh::Event& e);
    void onStage(vh::Event& e);
    void onLotteryGone(vh::Event& e);
    void showKilledIcons();
    // Credits the wheel's reward to the player's gold and saves; once.
    void credit();
    // Ends the listeners, the watch, the count-up key and the icon task.
    void endTasks();
    void setReward(std::int64_t value);

    vh::Ref<vh::DisplayObject> equipPropertyBtn_;
    vh::Ref<vh::TextField> highDisTF_;
    vh::Ref<vh::TextField> getCoinTF_;
    std::vector<vh::Ref<BibcockMC>> icons_;
    vh::Ref<vh::Shape> shade_;
    vh::Ref<PanelLotteryParent> lottery_;
    vh::Ref<vh::PropertyWatcher> distanceWatch_;
    vh::Ref<DelayedTask> dtIcons_;
    double value_ = 0;
    double step_ = 0;
    std::int64_t total_ = 0;
    bool arrived_ = false;
    bool credited_ = false;
    bool disposed_ = false;
};

}  // namespace varnholt
