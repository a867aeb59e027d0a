#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/timeline/FrameLabel.h"
#include "platform/timeline/FrameTarget.h"
#include "platform/timeline/Placement.h"
#include "platform/timeline/TimelineDef.h"

namespace vh {

// A sprite with a timeline: numbered frames from 1, frame labels, children that exist on
// ranges of frames, and frame scripts (the art's, from its TimelineDef, and scripts that code
// adds with setFrameScript).
//
// One display frame (Stage::advanceFrame):
// - advanceTimelines (step 2): a playing clip moves to the next frame, and from its last frame
//   back to frame 1; a clip of one frame stays where it is. Entering a frame updates the
//   timeline children at once. A clip whose current frame still has scripts waiting (a clip
//   made since the last step 4) does not move until they have run.
// - runFrameScripts (step 4): the scripts of the frame entered in step 2 run: the code's
//   script, then the art's steps, in that order. If a script moves the playhead, the rest of
//   the old frame's scripts is dropped.
// A playFrom or stopAt from code (or from a script) enters its frame and runs that
// frame's scripts at once. Going to the frame the clip is on changes only the playing state.
//
// Timeline children: a child is made (by its track's maker) when the timeline enters its
// range from outside and removed when it leaves the range; it is a new instance each time it
// comes back. Its placement follows its key frames until code changes its x, y, scale,
// rotation or alpha; from then on the child is code's. Timeline children keep their track
// order among themselves; children added by code stay where code put them, and a timeline
// child that code removed or moved to another parent is left alone.
//
// Scripts may do anything, including removing or destroying the clip that runs them: the clip
// keeps itself alive while it runs its scripts. A chain of scripts that keeps jumping between
// frames is cut after MAX_NESTED_ENTRIES nested entries with a line on stderr.
//
// Cost: a playing clip costs, per frame, a pass over its tracks (a key-frame search for each
// animated child) and allocates nothing unless children appear.
class TimelineClip : public Sprite {
public:
    static constexpr int MAX_NESTED_ENTRIES = 64;

    TimelineClip();
    explicit TimelineClip(Ref<const TimelineDef> timeline);
    ~TimelineClip() override;

    // Gives the clip its timeline: the children of the old one go, the clip stands on frame 1
    // with the children of frame 1, and frame 1's scripts wait for the next step 4. The
    // playing state is kept (a clip stopped in its constructor stays stopped).
    void setTimeline(Ref<const TimelineDef> timeline);
    const Ref<const TimelineDef>& timeline() const { return timeline_; }

    int currentFrame() const { return currentFrame_; }
    int totalFrames() const;
    // The last label at or before the current frame; empty when there is none.
    const std::string& currentLabel() const;
    // The label on the current frame itself; empty when it has none.
    const std::string& currentFrameLabel() const;
    // Every label, in timeline order.
    const std::vector<FrameLabel>& currentLabels() const;
    // The frame of a label, 0 when the clip has no such label.
    int frameOfLabel(std::string_view label) const;

    // Frame numbers past the last frame go to the last frame, below 1 to frame 1. An unknown
    // label writes one line on stderr naming the clip and the label, and changes nothing.
    virtual void playFrom(FrameTarget target);
    virtual void stopAt(FrameTarget target);
    virtual void play();
    virtual void stop();
    // The next (previous) frame, then stop; on the last (first) frame, just stop.
    virtual void nextFrame();
    virtual void prevFrame();
    virtual bool isPlaying() const { return playing_; }

    // The code's script of a frame (frames count from 1), run each time the timeline enters
    // that frame, before the art's script of the frame. One script per frame: a new one
    // replaces the old, an empty function removes it. May be called from any script,
    // including the one it replaces.
    void setFrameScript(int frame, std::function<void()> script);

    // Called by SymbolLibrary::create once the clip has its timeline and the children of
    // frame 1, before the clip is handed out: the place for a class of the game to find its
    // named children and add its frame scripts. The clip has no parent yet.
    void onSymbolBuilt() override {}

    void advanceTimelines() override;
    void runFrameScripts() override;

private:
    struct LiveChild {
        Ref<DisplayObject> object;
        Placement applied;    // as read back from the object after the timeline placed it
        bool codeOwned = false;
        bool failed = false;  // its maker gave nothing; retried when the range is entered again
    };
    using Script = std::shared_ptr<const std::function<void()>>;

    void goTo(FrameTarget target, bool play, const char* operation);
    int resolve(FrameTarget target, const char* operation) const;
    void arriveAt(int frame);
    void updateChildren(int frame);
    void placeChild(LiveChild& live, const Placement& p);
    int insertionIndex(std::size_t track) const;
    void clearTimelineChildren();
    // Runs the scripts of `frame`; false when the clip was destroyed meanwhile.
    bool runScripts(int frame);
    bool runAction(const FrameAction& action);
    const Script* codeScriptAt(int frame) const;
    std::string describe() const;

    Ref<const TimelineDef> timeline_;
    std::vector<LiveChild> live_;
    std::vector<std::pair<int, Script>> codeScripts_;  // sorted by frame
    int currentFrame_ = 1;
    int pendingFrame_ = 1;    // frame whose scripts wait for step 4 (a new clip has entered frame 1); 0 for none
    unsigned entrySerial_ = 0;  // counts frame entries, so a script notices a jump
    int nesting_ = 0;
    bool playing_ = true;
};

}  // namespace vh
