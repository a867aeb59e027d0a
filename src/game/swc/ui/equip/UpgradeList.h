#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/display/DisplayObjectContainer.h"

namespace varnholt {

class ScrollManager;

// What the two upgrade tabs share: the drawn list of rows, masked by the content's window
// (`scrollMask`) and dragged by a scroller; disposing ends every row in the list and the
// scroller.
class UpgradeList : public vh::Object {
public:
    static vh::Ref<UpgradeList> attach(vh::DisplayObjectContainer& content, const char* screen, const std::string& part,
                                       double viewportHeight);
    void dispose();

    vh::Ref<vh::DisplayObjectContainer> rows;
    vh::Ref<ScrollManager> scrollManager;
};

}  // namespace varnholt
