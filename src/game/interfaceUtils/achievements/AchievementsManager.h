#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/interfaceUtils/achievements/AchievementVO.h"
#include "platform/core/Ref.h"
#include "platform/store/StoreValue.h"

namespace vh {
class DisplayObject;
}

namespace varnholt {

// The one store of the six achievements (static only): wins one when the run reports its
// condition, announces the win on the bus and keeps the won state in the local store under
// "achievements", saved at each win.
//
// Loading merges: a stored win is copied in, but a win held in memory is never undone by
// an older or damaged store, so a won achievement is never lost.
class AchievementsManager {
public:
    AchievementsManager() = delete;

    static constexpr const char* STORAGE_KEY = "achievements";

    using Popup = std::function<void(const vh::Ref<AchievementVO>&)>;
    // A widget that shows one record: the key it shows (its info tag) and how to show it.
    struct Clip {
        std::string name;
        std::string infosTag;
        std::function<void(const vh::Ref<AchievementVO>&)> update;
    };

    static std::map<std::string, vh::Ref<AchievementVO>, std::less<>> achievements;
    static std::vector<vh::Ref<AchievementVO>> achievementsList;
    static std::string storageKey;

    static void addAnAchievement(const vh::Ref<AchievementVO>& record);
    // Wins the achievement of that key once; an unknown key is ignored.
    static void achievement(std::string_view key);
    // Copies the stored state in (OR of the won flags); announces every stored win again.
    static void load();
    static bool loaded();
    static void save();

    static void registerAchievementsClip(Clip clip);
    static void showAchievementsClip(const Clip& clip);
    static void showAllAchievements();
    static void registerPopupClip(Popup popup);

    static vh::StoreValue toStoreValue();
    // Forgets the records, the clips and the loaded flag (tests).
    static void clear();

private:
    static bool loaded_;
    static Popup popup_;
    static std::map<std::string, Clip, std::less<>> clips_;
};

}  // namespace varnholt
