/*
 * Shows goals one after another in a single pop-up. announce displays a goal or queues it, and the
 * next is taken once the pop-up has gone: from makeInvisible, or from hide when no timeline drives
 * it. dispose empties the queue, which ends this chain.
 */
#include "game/interfaceUtils/achievements/AnnouncementPopup.h"

#include "platform/display/TextField.h"

namespace varnholt {

void AnnouncementPopup::announce(const vh::Ref<AchievementVO>& goal) {
    if (!goal) return;
    if (shown) {
        queue_.push_back(goal);
        return;
    }
    display(*goal);
}

void AnnouncementPopup::display(const AchievementVO& goal) {
    auto holder = numChildren() > 0 ? std::dynamic_pointer_cast<vh::DisplayObjectContainer>(getChildAt(0)) : nullptr;
    if (holder) {
        if (auto title = holder->getChild<vh::TextField>("title")) title->setText(goal.name.value_or(goal.title));
        if (auto description = holder->getChild<vh::TextField>("description"))
            description->setText(goal.description.value_or(""));
        auto picture = holder->getChild<vh::TimelineClip>("picture");
        const std::string label = pictureLabel(goal);
        if (picture && !label.empty()) picture->stopAt(label);
    }
    show();
}

void AnnouncementPopup::makeInvisible() {
    // Keeps the pop-up alive in case the base call lets go of the last other reference.
    auto keep = self();
    BasicScreen::makeInvisible();
    showNext();
}

void AnnouncementPopup::hide() {
    auto keep = self();
    BasicScreen::hide();
    // A pop-up drawn without a show section is gone once hidden: the next goal follows.
    if (!timelineDriven()) showNext();
}

void AnnouncementPopup::showNext() {
    if (queue_.empty()) return;
    vh::Ref<AchievementVO> next = queue_.front();
    // Removed before display runs, so a nested showNext would move on to the following goal.
    queue_.pop_front();
    display(*next);
}

void AnnouncementPopup::dispose() {
    auto keep = self();
    queue_.clear();
    // Calls the base version directly, since this class's own makeInvisible would go on to
    // showNext.
    BasicScreen::makeInvisible();
    if (auto* holder = parent()) holder->removeChild(this);
}

}  // namespace varnholt
