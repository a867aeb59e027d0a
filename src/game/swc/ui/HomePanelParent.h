#pragma once

#include "platform/core/Ref.h"
#include "platform/display/Sprite.h"

namespace varnholt {

class GoldMCParent;
class PhysicalPowerUI;

// The title screen (screen 1): the way to the preparation screen, the settings, the
// achievements, the help and the about sheet, with the gold counter and the hearts display.
// Once the final boss has been beaten the start button is the endless-mode button.
class HomePanelParent : public vh::Sprite {
public:
    ~HomePanelParent() override;
    void onSymbolBuilt() override;

    // The heart clock's second: the hearts display's countdown.
    void update();
    // Ends the click listener, the hearts display and the gold counter.
    void dispose();

    const vh::Ref<vh::DisplayObject>& startGameBtn() const { return startGameBtn_; }

private:
    void onClick(vh::Event& e);
    void addOverlay(const char* symbol);

    vh::Ref<vh::DisplayObject> startGameBtn_, settingBtn_, achievementBtn_, helpBtn_, aboutBtn_;
    vh::Ref<GoldMCParent> goldMC_;
    vh::Ref<PhysicalPowerUI> physicalPower_;
};

}  // namespace varnholt
