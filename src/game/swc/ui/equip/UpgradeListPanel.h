#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/display/Sprite.h"

namespace varnholt {

class ScrollManager;

// What the two upgrade tabs' contents share: the drawn list of rows (the named part), masked
// by the content's window (`scrollMask`) and dragged by a scroller inside a window of the
// given height. Built afresh at each selection of its tab; dispose (and the destructor) ends
// every row in the list and the scroller.
class UpgradeListPanel : public vh::Sprite {
public:
    ~UpgradeListPanel() override;
    void onSymbolBuilt() override;
    void update() {}
    void dispose();
    // Null until the drawn content is built, and when it has no list.
    const vh::Ref<ScrollManager>& scrollManager() const { return scrollManager_; }

protected:
    // screen: the drawn screen's name in messages about missing parts.
    UpgradeListPanel(const char* screen, std::string part, double viewportHeight);

private:
    const char* screen_;
    std::string part_;
    double viewportHeight_;
    vh::Ref<vh::DisplayObjectContainer> rows_;
    vh::Ref<ScrollManager> scrollManager_;
};

}  // namespace varnholt
