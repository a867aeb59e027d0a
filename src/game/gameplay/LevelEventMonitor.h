#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/gameplay/LevelEvent.h"
#include "platform/core/Event.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/Ref.h"

namespace varnholt {

class FrameTask;

// The run's progress. Made by the run controller at each run start and destroyed with the
// run, it turns the climbing speed into distance (speed x 0.01 metres a frame), drains the
// speed by the oil friction while the knight is in the game, counts the main-gameplay time,
// fires the level's markers by distance and, at each floor mark, starts the floor's boss
// wave or passes the floor (the zone change). In endless mode it makes its own floor marks
// at growing spacing.
//
// The per-frame step is a frame task of "playing", so a pause holds the distance, the drain
// and the run clock. It allocates nothing. Game thread only.
class LevelEventMonitor : public vh::EventDispatcher {
public:
    static constexpr const char* E_FT_UPDATE_RESUME = "e_ft_update_resume";
    // Metres of climb per frame per unit of speed.
    static constexpr double METRES_PER_SPEED = 0.01;
    // The first endless mark, in metres.
    static constexpr std::int32_t FIRST_ENDLESS_MARK = 10000;
    // An endless mark fires this many times the speed in metres early.
    static constexpr double ENDLESS_LOOK_AHEAD = 1.1;

    // Floor marks passed this run.
    static int numDoors;
    // The run clock runs (from the launch on).
    static bool isInMainGameplay;
    // Main-gameplay time in ms: run-clock frames / 45 x 1000, fraction cut.
    static std::int32_t gameplayTime();
    // The average upgrade level of the player record over 48, worked out at construction for
    // the lava pace.
    static double avrUpgLv;

    // The monitor of the current run, or null.
    static LevelEventMonitor* current();

    LevelEventMonitor();
    ~LevelEventMonitor() override;

    // Starts on a level: sorts the markers by distance (in place; the list is consumed as
    // markers fire and emptied by destroy, so it must outlive the monitor or be dropped with
    // it), keeps the level's length and sets the run controller's nextDoorHeight.
    void start(std::vector<LevelEvent>* markers, std::int32_t totalTime);
    void destroy();
    void stop(vh::Event* event = nullptr);

    // The zone change after a floor: resumes the run, counts the floor mission, restores the
    // friction (unless a potion is in effect) and moves nextDoorHeight to the next mark.
    static void changeZone(vh::Event* event = nullptr);
    static void enterPower();
    static void exitPower();
    // The floor rocket: no drain until the next zone change.
    static void enterJetPackCut();

    // The oil friction for n floor marks passed (a share of the speed lost per frame).
    static double frictionFor(int floorsPassed);
    // Spacing after the endless mark fired with n floor marks already passed.
    static std::int32_t endlessSpacing(int floorsPassed);

    std::int32_t totalTime = 0;
    // Metres covered so far this run.
    double currentTime = 0;
    // Frames of main gameplay of the current (or last) run.
    static std::int32_t runClock;
    double friction() const { return friction_; }
    std::int32_t nextEndlessMark() const { return nextEndlessMark_; }
    std::int32_t currentStep() const { return currentStep_; }
    bool progressing() const { return progressing_; }
    bool running() const;
    // The markers still pending, ascending by distance.
    const std::vector<LevelEvent>* markers() const { return markers_; }

private:
    void ffUpdate();
    void ffBossUpdate();
    void advanceClock();
    void workOutLavaPace(double distanceBefore);
    void checkMarkers();
    void checkEndlessMark();
    void process(const LevelEvent& marker);
    void execute(const LevelEvent& marker);
    void executeDoor();
    void changeStep(std::int32_t select);
    void bossFloorStart();
    void completeZoneChange();
    void onFinishedWave(vh::Event& e);
    void onBeginMainGameplay(vh::Event& e);
    void onResume(vh::Event& e);

    static LevelEventMonitor* current_;
    static bool potionPower_;

    vh::Ref<FrameTask> ftUpdate_;
    std::vector<LevelEvent>* markers_ = nullptr;
    std::optional<LevelEvent> currentMarker_;
    std::int32_t currentStep_ = 0;
    bool progressing_ = true;
    bool waitingForWave_ = false;
    double friction_ = 0;
    std::int32_t nextEndlessMark_ = FIRST_ENDLESS_MARK;
    // Lava pace terms fixed at construction.
    double lavaTimeScale_ = 0;
    std::int32_t lavaTimeSpan_ = 1;
};

}  // namespace varnholt
