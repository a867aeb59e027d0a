/*
 * Creates achievement records filed with AchievementsManager and turns a record into the map that
 * is written to the store.
 */
#include "game/interfaceUtils/achievements/AchievementVO.h"

#include "game/interfaceUtils/achievements/AchievementsManager.h"

namespace varnholt {

AchievementVO::AchievementVO(std::string firstText, std::optional<std::string> description_, int total_,
                             InfosFunction infos)
    : title(std::move(firstText)), description(std::move(description_)), total(total_),
      getInfosFunction(std::move(infos)) {}

vh::Ref<AchievementVO> AchievementVO::create(std::string shownTitle, std::optional<std::string> description,
                                             int total, InfosFunction infos, std::optional<std::string> key) {
    // shownTitle is copied because it is needed again below. With shownTitle "Winner" and key "3",
    // the constructor first sets title to "Winner"; the next lines then make title "3" and name
    // "Winner".
    vh::Ref<AchievementVO> record(new AchievementVO(shownTitle, std::move(description), total, std::move(infos)));
    // An achievement is keyed by its key and shows the text given first.
    record->title = key.value_or(std::string());
    record->name = std::move(shownTitle);
    // Filing comes last, as the manager indexes the record by the title it holds at this moment.
    AchievementsManager::addAnAchievement(record);
    return record;
}

// getInfosFunction stays out, being code rather than data.
vh::StoreValue AchievementVO::toStoreValue() const {
    auto optionalText = [](const std::optional<std::string>& t) { return t ? vh::StoreValue(*t) : vh::StoreValue(); };
    return vh::StoreValue::map({{"title", title},
                                {"name", optionalText(name)},
                                {"description", optionalText(description)},
                                {"total", total},
                                {"advancement", advancement},
                                {"achieved", achieved},
                                {"iconName", iconName},
                                {"shown", shown}});
}

}  // namespace varnholt
