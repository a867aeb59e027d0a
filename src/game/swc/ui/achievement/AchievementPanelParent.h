#pragma once

#include "platform/core/Ref.h"
#include "platform/display/Sprite.h"

namespace varnholt {

class AchievementItemParent;

// The achievements screen (screen 4): the six achievements in table order, the won ones
// uncovered; its home button closes it and the title screen beneath shows again.
class AchievementPanelParent : public vh::Sprite {
public:
    ~AchievementPanelParent() override;
    void onSymbolBuilt() override;

    // Fills row i of the container from record i of the achievement table, last to first.
    // A row that is missing or is no achievement row is skipped.
    void updateContent();
    void dispose();

    // Row i, or null.
    AchievementItemParent* row(int i) const;

private:
    void onHome(vh::Event& e);

    vh::Ref<vh::DisplayObjectContainer> achievementItemContainer_;
    vh::Ref<vh::DisplayObject> homeBtn_;
};

}  // namespace varnholt
