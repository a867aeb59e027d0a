#pragma once

#include <deque>
#include <string>

#include "game/interfaceUtils/achievements/AchievementVO.h"
#include "game/interfaceUtils/screens/BasicScreen.h"

namespace vh {
class TextField;
}

namespace varnholt {

// A pop-up that announces goals one at a time: its first child holds a "title" and a
// "description" text and a "picture" clip. A goal handed to it while it is shown waits in a
// queue and is shown once the pop-up's timeline has reached its last frame and the pop-up
// has gone invisible (a pop-up drawn without a "show" section: once it is hidden).
//
// Lifetime: dispose() empties the queue, ends the registration with the store that feeds it,
// hides the pop-up and takes it from its parent, so nothing is announced to a pop-up that is
// gone.
class AnnouncementPopup : public BasicScreen {
public:
    // Shows the goal now, or queues it while a goal is shown; a null goal is ignored.
    void announce(const vh::Ref<AchievementVO>& goal);
    void hide() override;
    virtual void dispose();

    std::size_t queued() const { return queue_.size(); }

protected:
    // The frame label of the picture for a goal.
    virtual std::string pictureLabel(const AchievementVO& goal) const = 0;
    void makeInvisible() override;

private:
    void display(const AchievementVO& goal);
    void showNext();

    std::deque<vh::Ref<AchievementVO>> queue_;
};

}  // namespace varnholt
