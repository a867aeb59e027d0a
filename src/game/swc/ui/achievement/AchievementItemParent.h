#pragma once

#include "platform/core/Ref.h"
#include "platform/display/Sprite.h"

namespace vh {
class TextField;
class TimelineClip;
}  // namespace vh

namespace varnholt {

class AchievementVO;

// One row of the achievements screen: name, description, the icon of its key and a cover
// over a row whose achievement is not won.
class AchievementItemParent : public vh::Sprite {
public:
    void onSymbolBuilt() override;

    // Fills the row from a record; a missing record leaves the row as drawn. The icon goes to
    // the frame of the record's key ("1" to "6"); a key that names no frame of the icon
    // clip leaves the icon as drawn, with a line on stderr.
    void update(const AchievementVO* record);

    // The cover, while it is on the row.
    bool covered() const;
    const vh::Ref<vh::TimelineClip>& icon() const { return iconMC_; }

private:
    vh::Ref<vh::TextField> nameTF_, discriptionTF_;
    vh::Ref<vh::TimelineClip> iconMC_;
    vh::Ref<vh::DisplayObject> achievementMask_;
};

}  // namespace varnholt
