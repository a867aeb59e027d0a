#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/utils/TextKey.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/display/DisplayObject.h"

namespace varnholt {

class FrameTask;

// The frame scheduler. Once per display frame it runs three groups of frame tasks: those of
// the mode "tween", those of the current mode, and those of the mode "generic". The current
// mode is read once per frame, after the "tween" group: a change made by a task of the
// current mode takes effect in the next frame, one made by a "tween" task in the same frame.
//
// The scheduler is an invisible display object that is never placed on the display tree: the
// stage's per-frame broadcast of "frame" reaches it anyway, and it runs its groups from
// its own listener at priority 0. Other code may listen to "frame" on it at a lower
// priority to run after every group of the frame (the bitmap avatar refresh does). Without a
// stage (tests, tools), onFrame() dispatches that event by hand; never call it in a frame
// that the stage already broadcast.
//
// A dispatch of a mode calls the tasks registered under it in registration order, taken when
// the dispatch begins: a task registered during it first runs at the next dispatch, one
// unregistered during it is still reached (and does nothing when it is off), one switched
// off and on again is reached at its old place and moves to the end from the next dispatch.
//
// Right after the tasks of each group, the frame tweens of that mode advance by one frame.
//
// Cost: a frame allocates nothing and creates no objects; it visits every registered task
// of the three groups once. Registering is O(1); unregistering is O(1), and the freed slots
// are compacted between dispatches.
class FrameMaster : public vh::DisplayObject {
public:
    static constexpr const char* TWEEN = "tween";
    static constexpr const char* GENERIC = "generic";
    static constexpr const char* DEFAULT_MODE = "default";
    static constexpr const char* FRAME = "frame";
    static constexpr const char* CHANGE_MODE = "changeMode";

    // The game's scheduler, made on first access; it becomes FrameTask::master.
    static FrameMaster& instance();
    // Drops the game's scheduler, with its mode and tasks: it stops hearing the stage's frames
    // and the next instance() makes a new one, as in a fresh process (tests start from it).
    // Never from inside a frame.
    static void releaseInstance();

    // A scheduler of its own (tests, tools); the newest one made becomes FrameTask::master.
    FrameMaster();
    ~FrameMaster() override;

    const std::string& currentMode() const { return currentMode_; }
    // Stores the name, then dispatches "changeMode" on the scheduler.
    void setCurrentMode(std::string_view mode);

    // Declares the mode names; when the mode is still "default", the first name becomes
    // current without "changeMode".
    void setPossibleModes(std::initializer_list<std::string_view> modes);

    // Registers the task under its mode, at the end of that mode's order; a task already
    // registered there keeps its place.
    void addTaskToList(FrameTask& task);
    // Unregisters the task; nothing when it is not registered.
    void removeTaskFromList(FrameTask& task);

    // One frame: the "tween", current-mode and "generic" groups. Must not be called from
    // inside a task.
    void execute(vh::Event* event = nullptr);

    // The display frame: dispatches "frame" on the scheduler, which runs execute() and
    // then any lower-priority listeners.
    void onFrame();

    // Tasks registered under a mode (for diagnostics and tests).
    std::size_t registeredCount(std::string_view mode) const;

private:
    friend class FrameTask;

    struct Slot {
        vh::Ref<FrameTask> task;
        // Value of the scheduler's stamp when the task left this slot; 0 while it holds it.
        std::uint64_t removedAt = 0;
    };
    struct ModeList {
        FrameMaster* owner = nullptr;
        std::string name;
        vh::Event* event = nullptr;
        std::vector<Slot> slots;
        std::size_t dead = 0;
        int dispatching = 0;
    };
    using Lists = TextKeyMap<std::unique_ptr<ModeList>>;

    ModeList& list(std::string_view mode);
    void dispatch(ModeList& list);
    void compact(ModeList& list);
    void onFrameEvent(vh::Event& e);

    Lists lists_;
    std::string currentMode_ = DEFAULT_MODE;
    ModeList* current_ = nullptr;
    ModeList* tween_ = nullptr;
    ModeList* generic_ = nullptr;
    std::uint64_t stamp_ = 0;
    bool compacting_ = false;
    // Tasks dropped by a compaction, released once the slots are consistent again.
    std::vector<vh::Ref<FrameTask>> released_;
};

}  // namespace varnholt
