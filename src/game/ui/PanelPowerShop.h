#pragma once

#include "platform/core/Ref.h"
#include "platform/timeline/TimelineClip.h"

namespace vh {
class PropertyWatcher;
}

namespace varnholt {

class PhysicalPowerUI;

// The hearts shop: one heart for 5000 gold or a fill for 20000, shown at its frame 2 (the
// face with the gold prices), with a hearts display of its own whose add button is hidden.
// While the hearts are at the maximum both buy buttons are locked, so a buy never takes gold
// for nothing and the hearts never pass the maximum. Its back button closes it.
class PanelPowerShop : public vh::TimelineClip {
public:
    static constexpr int ONE_HEART_PRICE = 5000;
    static constexpr int FILL_PRICE = 20000;
    static constexpr int BUY_ONE = 1;
    static constexpr int BUY_FILL = 2;

    ~PanelPowerShop() override;
    void onSymbolBuilt() override;

    // Refreshes the countdown of its hearts display (the heart clock, once a second).
    void update();
    // Ends its listeners and the watch of its display; the shell calls it when it replaces
    // the shop, and the back button does.
    void dispose();

    // Buys one heart (kind 1) or the fill (kind 2). Refused, with nothing charged, while the
    // hearts are full or the gold is short. Returns whether it bought.
    bool buy(int kind);

    int curBuyType = 0;

private:
    void onClick(vh::Event& e);
    void lockButtons();

    vh::Ref<vh::DisplayObject> btn1_, btn2_, backBtn_;
    vh::Ref<PhysicalPowerUI> physicalPower_;
    vh::Ref<vh::PropertyWatcher> watch_;
};

}  // namespace varnholt
