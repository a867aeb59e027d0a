#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/interfaceUtils/achievements/AchievementVO.h"
#include "game/interfaceUtils/achievements/MissionVO.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/store/StoreValue.h"

namespace vh {
class DisplayObject;
}

namespace varnholt {

class DelayedTask;

// The front controller between the run and the screens: one object, made by the shell at
// start-up and reached as Global::fpi. It builds the mission and achievement tables, starts,
// restarts and leaves runs, relays pause and resume to the run controller over the bus,
// passes in-run display requests on, holds the totals of the last run, formats mission
// texts, completes the switch to endless mode and runs the end-of-run chain.
class FPI : public vh::Object {
public:
    // The reward of a mission of difficulty 0 to 6.
    static constexpr int awardMissionLv0 = 250;
    static constexpr int awardMissionLv1 = 750;
    static constexpr int awardMissionLv2 = 1500;
    static constexpr int awardMissionLv3 = 3000;
    static constexpr int awardMissionLv4 = 6500;
    static constexpr int awardMissionLv5 = 10000;
    static constexpr int awardMissionLv6 = 20000;
    static int missionReward(int difficulty);
    // Floors above which lastFloor is not raised.
    static constexpr int MAX_LAST_FLOOR = 10;

    // Totals of the last run, written by the run controller.
    static int distThisRun;
    static int totalCashThisRun;
    static int timeThisRun;
    static int prevKilledBossNum;
    static int nowKilledBossNum;
    static int shownDistance;
    static bool justFinishedStory;
    static int goldBefore;
    static int goldDistThisRound;
    static int goldAfterDist;
    static int goldGiven;
    static std::vector<vh::StoreValue> loots;
    static int killScore;

    // What the front controller asks of the in-run display. The display fills these in when
    // it is made; until then the requests do nothing.
    struct HudHooks {
        std::function<void(bool visible)> showHud;
        std::function<void(bool visible, int count)> showCombo;
        std::function<void(int slot, const std::string& iconName)> showMissioinProgress;
    };
    static HudHooks hud;

    // The copy of the locked story-end groups kept for finishedStory.
    std::vector<std::string> infiniteMissions;
    // The card counter of the end-of-run chain.
    int currentFlip = 0;

    FPI();
    ~FPI() override;
    FPI(const FPI&) = delete;
    FPI& operator=(const FPI&) = delete;

    // Builds the tables, loads their stored state, chooses the missions and subscribes.
    void init();

    // Runs.
    int getCurrentLevel() const;
    void startGame();
    void resetGameplay();
    void gotoShop();
    void gotoHomePanel();
    void changeToInfiniteMode();

    // Pause and resume.
    void pauseGame();
    void resumeGame();
    void resumeGame0(vh::DisplayObject* screen = nullptr);
    void displayPausePanel();
    void showPause() {}

    // In-run display.
    void showHud();
    void hideHud();
    void showCombo();
    void hideCombo();
    void refreshCombo(int count);
    void resetMissionsProgressClips();
    void setMissionProgressClip(const MissionVO& mission);
    void missionProgressDisplay(std::string_view key, std::string_view text);
    void hideMissionProgress(std::string_view key);

    // Mission texts.
    static std::string spacify(std::string_view text);
    static AchievementVO::Infos getMissionInfo(const AchievementVO& record);
    static AchievementVO::Infos getMissionInfoBasic(const AchievementVO& record);
    static std::string timify(int tenths);

    // End of a run.
    void showFailure();
    void goOnFail();
    void finishedStory();

    // The features that come with boss k killed for the first time (bonus timers, bomb and
    // horn levels, the potion tab, the heart level).
    static void unlockNewFeature(int boss);
    // Grants the features of every boss killed but not yet granted (the record's
    // lastKilledBoss against its bossFeaturesGranted), once each; idempotent. Called when a
    // kill is recorded, when the record is loaded and at the end of a run.
    static void grantBossFeatures();

    // The methods that drawn pages and buttons name in the editor, entered under their names
    // with the toolkit's FrontMethods by init (and taken out again when this controller
    // ends). Each takes the page or button. Only resumeGame0 does something.
    static const std::array<std::string_view, 7>& namedMethods();
    void hideParent(vh::DisplayObject*) {}
    void onShowShop(vh::DisplayObject*) {}
    void closeGameplayPopup(vh::DisplayObject*) {}
    void closeGameplayPopup2(vh::DisplayObject*) {}
    void onShowPrincess(vh::DisplayObject*) {}
    void onHideDebrief(vh::DisplayObject*) {}

private:
    void registerNamedMethods(bool enter);
    void missionsInit();
    void achievementsInit();
    void gotoShop2();
    void leaveRunForMenus();
    void clearRun();
    void pauseGame0();
    // A delayed task of the current mode that does nothing once this controller is gone.
    vh::Ref<DelayedTask> later(int frames, std::function<void()> fn);
    void cardStep(bool thenMissions);
    void onGoOnPrincesses(vh::Event&);
    void onMissionBought(vh::Event&);
    void onAchievementEvent(vh::Event&) {}
    void countUp();
    void flipCard();

    int missionProgressSlot_ = 1;
    std::map<std::string, vh::Ref<vh::DisplayObject>, std::less<>> missionProgressClips_;
    bool cardsThenMissions_ = false;
    int tickMark_ = -4;
    vh::Ref<DelayedTask> pendingTask_;
};

}  // namespace varnholt
