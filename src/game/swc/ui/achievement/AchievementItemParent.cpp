/*
 * Fills one achievement row from a record. onSymbolBuilt looks up the drawn parts, and update then
 * writes to those it found, so a missing part costs only its own piece of the row. The record's
 * title serves twice: as the icon's frame number and as the shown name when the record has none.
 */
#include "game/swc/ui/achievement/AchievementItemParent.h"

#include <charconv>
#include <iostream>

#include "game/interfaceUtils/achievements/AchievementVO.h"
#include "game/ui/ScreenParts.h"
#include "platform/display/TextField.h"
#include "platform/timeline/TimelineClip.h"

namespace varnholt {

namespace {
constexpr const char* NAME = "AchievementItem";

// The key read as a whole number; 0 when it is not one.
int keyNumber(const std::string& key) {
    int n = 0;
    // The whole key must be digits of an int: "3" gives 3, while "3a", an empty key or an
    // overflowing number gives 0. As frames start at 1, 0 is turned down by the range check in
    // update.
    auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), n);
    return ec == std::errc() && end == key.data() + key.size() ? n : 0;
}
}  // namespace

void AchievementItemParent::onSymbolBuilt() {
    nameTF_ = ScreenParts::find<vh::TextField>(*this, NAME, "nameTF");
    discriptionTF_ = ScreenParts::find<vh::TextField>(*this, NAME, "discriptionTF");
    iconMC_ = ScreenParts::find<vh::TimelineClip>(*this, NAME, "iconMC");
    achievementMask_ = ScreenParts::find<vh::DisplayObject>(*this, NAME, "achievementMask");
}

bool AchievementItemParent::covered() const { return achievementMask_ && achievementMask_->parent() == this; }

void AchievementItemParent::update(const AchievementVO* record) {
    if (!record) return;
    // The cover comes off but is not put back here, so a row once uncovered stays so on later
    // updates.
    if (record->achieved && covered()) removeChild(achievementMask_.get());
    if (nameTF_) nameTF_->setText(record->name.value_or(record->title));
    if (discriptionTF_) discriptionTF_->setText(record->description.value_or(""));
    if (!iconMC_) return;
    const int frame = keyNumber(record->title);
    if (frame >= 1 && frame <= iconMC_->totalFrames()) {
        iconMC_->stopAt(frame);
    } else {
        std::cerr << "ui: AchievementItem: achievement \"" << record->title << "\" has no icon frame (1 to "
                  << iconMC_->totalFrames() << "); the icon stays as drawn\n";
    }
}

}  // namespace varnholt
