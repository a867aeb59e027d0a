#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"

namespace vh {
class Stage;
class DisplayObject;
}  // namespace vh

namespace varnholt {

// The game playing itself, for soak tests, benchmarks and screenshots of a run: a simple
// policy that acts through the stage's pointer as a player would. It stops the launch meter
// near its top, steers the knight toward the nearest monster below him by dragging, and
// releases (dives) over it; it declines the relive offer, closes the first-run help, taps on
// through the boss-killed cards of a run's end as a player does, and starts the next run when
// one has ended (by the path the debrief's button takes: the front controller's start of a
// run).
//
// step() runs once per display frame, where input is delivered, before the frame's tasks.
// Every draw comes from the game's one seeded generator, so a run replays from its seed.
class Autoplay {
public:
    // One ended run, as the front controller was handed it.
    struct RunRecord {
        int run = 0;
        int distance = 0;
        int gold = 0;
        int kills = 0;
        int floor = 0;
        int frames = 0;
        // The record as one JSON object on one line.
        std::string json() const;
    };

    // The frames a run's end waits before the next run starts (the player reading the
    // debrief), and before the relive offer is declined.
    static constexpr int NEXT_RUN_DELAY = 30;
    static constexpr int DECLINE_DELAY = 20;
    // While a boss-killed card is up, its continue button is tapped this often (a tap before
    // the card takes clicks does nothing).
    static constexpr int CARD_TAP_EVERY = 15;
    // Steering: the drag per frame toward the target (stage units), and how near the
    // target's x the knight must be to dive.
    static constexpr double DRAG_STEP = 14;
    static constexpr double DIVE_WINDOW = 24;

    explicit Autoplay(vh::Stage& stage);
    ~Autoplay();
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    // One frame of play.
    void step();

    // Buy the relive offer (its price taken from the player's gold, as the offer's accept button
    // does) while the gold pays for it, instead of declining it: runs go on to the higher floors.
    bool buyRelives = false;

    // Called at the end of each run, with its record.
    std::function<void(const RunRecord&)> onRunEnd;
    const std::vector<RunRecord>& records() const { return records_; }

private:
    void launchStep();
    void knightStep();
    void runEndStep();
    void leaveRunEndScreens();
    // While the boss-killed card is up: taps its continue button now and then; true while up.
    bool cardsStep();
    // The knight's death is final and the run controller has ended the run (display hidden,
    // run paused), or the run has been cleared already.
    bool runOver() const;
    void release();
    // Takes the relive's price from the player's gold; false when the gold does not cover it.
    bool payRelive();
    // The monster nearest below the knight that he may still strike, or null.
    vh::DisplayObject* target() const;

    vh::Stage& stage_;
    std::vector<RunRecord> records_;
    bool inRun_ = false;
    bool pressed_ = false;
    double pointerX_ = 0;
    double launchAt_ = 0.9;
    int runFrames_ = 0;
    int waitFrames_ = 0;
    int endWait_ = -1;
    int cardWait_ = 0;
    int declineIn_ = -1;
    std::function<void(bool)> pendingRelive_;
};

}  // namespace varnholt
