#pragma once

#include <array>

#include "platform/core/Ref.h"
#include "platform/display/Sprite.h"

namespace vh {
class TimelineClip;
}

namespace varnholt {

class GoldMCParent;
class PhysicalPowerUI;

// The preparation screen (screen 2): three tabs (equipment, property, missions) with the
// content of the selected one, the knight view, the gold counter, the hearts display, the
// home button and the start button. A run starts only with a heart left; with none the
// start button offers the hearts shop.
//
// The tab contents are screens of the shell's factory ("EquipContentPanel",
// "PropertyContentPanel", "TaskContentPanel"), built afresh at each selection; a tab whose
// content is not in the factory stays empty.
class DetailPanelParent : public vh::Sprite {
public:
    static constexpr int SELECTED = 2;
    static constexpr int UN_SELECT = 1;
    static constexpr int TAB_EQUIPMENT = 0;
    static constexpr int TAB_PROPERTY = 1;
    static constexpr int TAB_TASK = 2;
    // The first rocket upgrade's price: from this much gold the tutorial hand shows the way.
    static constexpr int GUIDE_CASH = 675;
    static constexpr double GUIDE_X = 460;
    static constexpr double GUIDE_Y = 155;
    static constexpr const char* NO_HEARTS_TITLE = "提示";
    static constexpr const char* NO_HEARTS_TEXT = "生命值不足,是否购买？";

    ~DetailPanelParent() override;
    void onSymbolBuilt() override;

    void update();
    // Ends the click listener, the hearts display, the gold counter and the tab content.
    void dispose();

    void selectTab(int tab);
    // The selected tab (0 to 2), -1 before the screen arrived on the stage.
    int selectedTab() const { return selected_; }
    const vh::Ref<vh::DisplayObject>& content() const { return content_; }
    const vh::Ref<vh::TimelineClip>& tab(int i) const { return tabs_[i]; }

private:
    void onStage(vh::Event& e);
    void onClick(vh::Event& e);
    bool onSelectedTab(const vh::Event& e) const;
    void dropContent();

    std::array<vh::Ref<vh::TimelineClip>, 3> tabs_{};
    vh::Ref<vh::DisplayObject> settingBtn_, homeBtn_, startGameBtn_;
    vh::Ref<GoldMCParent> goldMC_;
    vh::Ref<PhysicalPowerUI> physicalPower_;
    vh::Ref<vh::DisplayObject> content_;
    int contentTab_ = -1;
    int selected_ = -1;
    bool arrived_ = false;
};

}  // namespace varnholt
