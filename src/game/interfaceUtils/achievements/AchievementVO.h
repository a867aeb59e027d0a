#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/core/Ref.h"
#include "platform/store/StoreValue.h"

namespace varnholt {

// The record of one goal: an achievement (keyed "1" to "6") or, as the base of MissionVO,
// a mission (keyed by its mission key). The stores hold the records for the life of the
// application and change them in place; screens read them directly.
class AchievementVO {
public:
    // The texts a mission row shows for a record.
    struct Infos {
        std::string reward;
        std::string description;
        std::string advancement;
    };
    using InfosFunction = std::function<Infos(const AchievementVO&)>;

    virtual ~AchievementVO() = default;
    AchievementVO(const AchievementVO&) = delete;
    AchievementVO& operator=(const AchievementVO&) = delete;

    // An achievement, filed with AchievementsManager under `key`: its shown title is
    // `shownTitle`.
    static vh::Ref<AchievementVO> create(std::string shownTitle, std::optional<std::string> description = {},
                                         int total = 0, InfosFunction infos = {},
                                         std::optional<std::string> key = {});

    // The key: the mission key of a mission, "1" to "6" for an achievement.
    std::string title;
    // The shown title of an achievement; none for a mission.
    std::optional<std::string> name;
    std::optional<std::string> description;
    int total = 0;
    int advancement = 0;
    bool achieved = false;
    // Frame label of the mission icon clip.
    std::string iconName;
    // The pause screen has played the reveal of this completed mission.
    bool shown = false;
    // For a mission, the front controller's full or short info function; none otherwise.
    InfosFunction getInfosFunction;

    // The record as a plain object, as the stores write it (every data field).
    virtual vh::StoreValue toStoreValue() const;

    // The row texts through the record's info function; empty texts without one.
    Infos infos() const { return getInfosFunction ? getInfosFunction(*this) : Infos{}; }

protected:
    AchievementVO(std::string firstText, std::optional<std::string> description, int total, InfosFunction infos);
};

}  // namespace varnholt
