/*
 * Shows one achievement record in an entry and keeps it current. init registers a callback with
 * AchievementsManager, which later hands the matching record to update; update remembers it, fills
 * the texts and picture, and draws a goal not yet won at half opacity. Texts go through
 * setPartText, which skips parts the drawing lacks.
 */
#include "game/interfaceUtils/achievements/AchievementClip.h"

#include <algorithm>

#include "game/interfaceUtils/achievements/AchievementsManager.h"
#include "platform/display/TextField.h"

namespace varnholt {

void AchievementClip::init() {
    BasicButton::init();
    infosTag = fctU != NO_GROUP ? fctU : name();
    // The manager keeps this callback in a static map, possibly longer than the entry lives; the
    // weak reference turns a late call into nothing.
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    AchievementsManager::registerAchievementsClip({name(), infosTag, [weak](const vh::Ref<AchievementVO>& record) {
                                                       if (auto alive = std::static_pointer_cast<AchievementClip>(weak.lock()))
                                                           alive->update(record);
                                                   }});
}

void AchievementClip::update(const vh::Ref<AchievementVO>& item) {
    if (item) infos = item;
    if (!infos) return;
    fill(*infos);
    setAlpha(infos->achieved ? 1.0 : 0.5);
}

vh::DisplayObjectContainer& AchievementClip::partsHolder() {
    for (const char* own : {"title", "picture", "description"})
        if (getChildByName(own)) return *this;
    for (int i = 0; i < numChildren(); ++i)
        if (auto holder = std::dynamic_pointer_cast<vh::DisplayObjectContainer>(getChildAt(i))) return *holder;
    return *this;
}

void AchievementClip::setPartText(const char* part, const std::string& text) {
    if (auto field = partsHolder().getChild<vh::TextField>(part)) field->setText(text);
}

std::string AchievementClip::percentText(int advancement, int total) {
    if (total <= 0) return "0";
    // Widened before multiplying, since an advancement of 30,000,000 times 100 no longer fits a
    // 32-bit int. 1 of 3 gives 33, and 7 of 5 gives 140, held to 100.
    const long long percent = static_cast<long long>(advancement) * 100 / total;
    return std::to_string(std::clamp<long long>(percent, 0, 100));
}

void AchievementClip::fill(const AchievementVO& item) {
    setPartText("title", item.name.value_or(item.title));
    setPartText("description", item.description.value_or(""));
    if (auto picture = partsHolder().getChild<vh::TimelineClip>("picture")) {
        const std::string& label = item.iconName.empty() ? item.title : item.iconName;
        if (!label.empty()) picture->stopAt(label);
    }
    if (item.total == 0) return;
    std::string advancement = std::to_string(item.advancement);
    if (item.getInfosFunction) {
        AchievementVO::Infos info = item.getInfosFunction(item);
        if (!info.advancement.empty()) advancement = info.advancement;
        if (!info.description.empty()) setPartText("description", info.description);
    }
    setPartText("total", std::to_string(item.total));
    setPartText("advancement", advancement);
    // The info function can replace the shown advancement, yet the percentage still comes from the
    // record's numbers: 50 of 200 reads 25.
    setPartText("percent", percentText(item.advancement, item.total));
}

}  // namespace varnholt
