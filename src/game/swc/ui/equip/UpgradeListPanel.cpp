/*
 * A base panel for the upgrade tabs: a subclass gives the screen name, the part that holds the
 * rows and the window height. Building the symbol masks the rows and makes them scroll, and
 * dispose ends the rows and the scroller.
 */
#include "game/swc/ui/equip/UpgradeListPanel.h"

#include "game/interfaceUtils/ScrollManager.h"
#include "game/swc/ui/equip/DetailItemParent.h"
#include "game/swc/ui/potion/PotionUpgradeItemParent.h"
#include "game/ui/ScreenParts.h"

namespace varnholt {

UpgradeListPanel::UpgradeListPanel(const char* screen, std::string part, double viewportHeight)
    : screen_(screen), part_(std::move(part)), viewportHeight_(viewportHeight) {}

UpgradeListPanel::~UpgradeListPanel() { dispose(); }

void UpgradeListPanel::onSymbolBuilt() {
    rows_ = ScreenParts::find<vh::DisplayObjectContainer>(*this, screen_, part_);
    // Without rows no scroller is made, and dispose then has nothing to end.
    if (!rows_) return;
    if (auto window = getChildByName("scrollMask")) rows_->setMask(window);
    scrollManager_ = vh::make<ScrollManager>();
    // The height comes from the subclass, 330 for the equip tab, while the width is that of the
    // drawn rows.
    scrollManager_->addScroll(rows_, vh::Rectangle(0, 0, rows_->width(), viewportHeight_),
                              ScrollManager::DIRECTION_PORTRAIT);
}

void UpgradeListPanel::dispose() {
    if (rows_) {
        for (int i = 0; i < rows_->numChildren(); ++i) {
            auto child = rows_->getChildAt(i);
            // A child is tried as both kinds of row, and one that is neither is skipped.
            if (auto* row = dynamic_cast<DetailItemParent*>(child.get())) row->dispose();
            if (auto* potion = dynamic_cast<PotionUpgradeItemParent*>(child.get())) potion->dispose();
        }
    }
    if (scrollManager_) scrollManager_->dispose();
}

}  // namespace varnholt
