/*
 * Sets up and ends a scrolling list of upgrade rows for a tab. attach finds the rows, masks them
 * and gives them a scroller; dispose goes through the rows as they stand then and ends the
 * scroller last.
 */
#include "game/swc/ui/equip/UpgradeList.h"

#include "game/interfaceUtils/ScrollManager.h"
#include "game/swc/ui/equip/DetailItemParent.h"
#include "game/swc/ui/potion/PotionUpgradeItemParent.h"
#include "game/ui/ScreenParts.h"

namespace varnholt {

vh::Ref<UpgradeList> UpgradeList::attach(vh::DisplayObjectContainer& content, const char* screen, const std::string& part,
                                         double viewportHeight) {
    auto list = vh::make<UpgradeList>();
    list->rows = ScreenParts::find<vh::DisplayObjectContainer>(content, screen, part);
    // The caller still gets a list, with neither rows nor scroller, and dispose passes over both.
    if (!list->rows) return list;
    if (auto window = content.getChildByName("scrollMask")) list->rows->setMask(window);
    list->scrollManager = vh::make<ScrollManager>();
    // The window is as wide as the rows are at this moment and as high as the caller asks.
    list->scrollManager->addScroll(list->rows, vh::Rectangle(0, 0, list->rows->width(), viewportHeight),
                                   ScrollManager::DIRECTION_PORTRAIT);
    return list;
}

void UpgradeList::dispose() {
    if (rows) {
        for (int i = 0; i < rows->numChildren(); ++i) {
            auto child = rows->getChildAt(i);
            // Equipment and potion rows are told apart by their class; a child of neither kind is
            // left alone.
            if (auto* row = dynamic_cast<DetailItemParent*>(child.get())) row->dispose();
            if (auto* potion = dynamic_cast<PotionUpgradeItemParent*>(child.get())) potion->dispose();
        }
    }
    if (scrollManager) scrollManager->dispose();
}

}  // namespace varnholt
