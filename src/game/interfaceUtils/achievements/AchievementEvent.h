#pragma once

#include "game/interfaceUtils/achievements/AchievementVO.h"
#include "platform/core/Event.h"

namespace varnholt {

// Announces on the bus a mission or achievement just won, or (retroactiveCheck) one won in
// an earlier start, again while the stored achievements are loaded. Made for one sending.
class AchievementEvent : public vh::Event {
public:
    static constexpr const char* MY_TYPE = "achievementEvent";

    explicit AchievementEvent(vh::Ref<AchievementVO> record) : vh::Event(MY_TYPE), achievement(std::move(record)) {}

    vh::Ref<AchievementVO> achievement;
    bool retroactiveCheck = false;
};

}  // namespace varnholt
