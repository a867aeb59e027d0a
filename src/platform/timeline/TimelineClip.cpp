/*
 * Plays a shared TimelineDef on a sprite: entering a frame makes, removes or moves the timeline
 * children, then runs the frame's scripts. Normal playing does this in two passes,
 * advanceTimelines changing the frame and leaving it in pendingFrame_, and runFrameScripts running
 * its scripts later; playFrom and stopAt do both at once. Makers, events and scripts run game code
 * that may jump, swap the timeline or destroy the clip. Therefore each entry raises entrySerial_,
 * and running loops compare it and the lifeline after such calls before they go on.
 */
#include "platform/timeline/TimelineClip.h"

#include <algorithm>
#include <cstdio>

namespace vh {

namespace {

// Shared empty values, so the accessors can return references when there is no timeline or no
// label.
const std::string kNoLabel;
const std::vector<FrameLabel> kNoLabels;

// Decrements a clip's nesting count when a script run ends, unless the clip is gone.
class NestingGuard {
public:
    // Holds a reference into the clip, so the destructor asks life before touching the counter.
    NestingGuard(int& counter, std::weak_ptr<const void> life) : counter_(counter), life_(std::move(life)) {
        ++counter_;
    }
    ~NestingGuard() {
        if (!life_.expired()) --counter_;
    }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

private:
    int& counter_;
    std::weak_ptr<const void> life_;
};

}  // namespace

TimelineClip::TimelineClip() = default;

TimelineClip::TimelineClip(Ref<const TimelineDef> timeline) { setTimeline(std::move(timeline)); }

TimelineClip::~TimelineClip() = default;

// Frame 1's children appear at once, but its scripts wait in pendingFrame_ for the next
// runFrameScripts. The serial and pendingFrame_ are set before updateChildren because a jump made
// by code running there clears pendingFrame_, and setting it afterwards would undo that.
void TimelineClip::setTimeline(Ref<const TimelineDef> timeline) {
    Ref<DisplayObject> keep = self();
    clearTimelineChildren();
    timeline_ = std::move(timeline);
    live_.assign(timeline_ ? timeline_->tracks().size() : 0, LiveChild{});
    currentFrame_ = 1;
    ++entrySerial_;
    pendingFrame_ = 1;
    updateChildren(1);
}

int TimelineClip::totalFrames() const { return timeline_ ? timeline_->totalFrames() : 1; }

const std::string& TimelineClip::currentLabel() const {
    const FrameLabel* l = timeline_ ? timeline_->labelAtOrBefore(currentFrame_) : nullptr;
    return l ? l->name : kNoLabel;
}

const std::string& TimelineClip::currentFrameLabel() const {
    const FrameLabel* l = timeline_ ? timeline_->labelOn(currentFrame_) : nullptr;
    return l ? l->name : kNoLabel;
}

const std::vector<FrameLabel>& TimelineClip::currentLabels() const {
    return timeline_ ? timeline_->labels() : kNoLabels;
}

int TimelineClip::frameOfLabel(std::string_view label) const {
    return timeline_ ? timeline_->frameOfLabel(label) : 0;
}

std::string TimelineClip::describe() const {
    std::string s = "clip \"" + name() + "\"";
    if (timeline_ && !timeline_->symbolName().empty()) s += " (" + timeline_->symbolName() + ")";
    return s;
}

// Gives 0 for an unknown label, which no real frame can be since frames count from 1. Numbers are
// clamped instead: in a clip of 10 frames, 0 becomes 1 and 15 becomes 10.
int TimelineClip::resolve(FrameTarget target, const char* operation) const {
    if (!target.isLabel()) return std::clamp(target.frame(), 1, totalFrames());
    int frame = frameOfLabel(target.label());
    if (frame == 0) {
        std::fprintf(stderr, "timeline: %s has no frame label \"%.*s\"; %s ignored\n", describe().c_str(),
                     static_cast<int>(target.label().size()), target.label().data(), operation);
    }
    return frame;
}

void TimelineClip::playFrom(FrameTarget target) { goTo(target, true, "playFrom"); }

void TimelineClip::stopAt(FrameTarget target) { goTo(target, false, "stopAt"); }

void TimelineClip::goTo(FrameTarget target, bool play, const char* operation) {
    int frame = resolve(target, operation);
    if (frame == 0) return;
    playing_ = play;
    // Going to the current frame changes only whether the clip plays; its scripts do not run
    // again, and ones still pending stay pending.
    if (frame == currentFrame_) return;
    Ref<DisplayObject> keep = self();
    auto life = lifeline();
    // The scripts of the new frame run below, so nothing may be left for runFrameScripts to run a
    // second time.
    pendingFrame_ = 0;
    arriveAt(frame);
    if (life.expired()) return;
    // Code run while the children changed may have jumped on; then this frame's scripts are
    // skipped.
    if (currentFrame_ == frame) runScripts(frame);
}

void TimelineClip::play() { playing_ = true; }

void TimelineClip::stop() { playing_ = false; }

// On the last frame the target is the current frame, so this only stops the clip.
void TimelineClip::nextFrame() { stopAt(std::min(currentFrame_ + 1, totalFrames())); }

void TimelineClip::prevFrame() { stopAt(std::max(currentFrame_ - 1, 1)); }

void TimelineClip::setFrameScript(int frame, std::function<void()> script) {
    if (frame < 1) {
        std::fprintf(stderr, "timeline: %s: frames count from 1; a script for frame %d ignored\n",
                     describe().c_str(), frame);
        return;
    }
    // codeScripts_ is kept sorted by frame with one entry per frame, which both binary searches
    // rely on. An empty function removes the entry.
    auto at = std::lower_bound(codeScripts_.begin(), codeScripts_.end(), frame,
                               [](const auto& entry, int f) { return entry.first < f; });
    bool found = at != codeScripts_.end() && at->first == frame;
    if (!script) {
        if (found) codeScripts_.erase(at);
        return;
    }
    auto shared = std::make_shared<const std::function<void()>>(std::move(script));
    if (found)
        at->second = std::move(shared);
    else
        codeScripts_.insert(at, {frame, std::move(shared)});
}

// The pointer leads into codeScripts_ and holds only until that list changes, so runScripts copies
// the shared script before calling it.
const TimelineClip::Script* TimelineClip::codeScriptAt(int frame) const {
    auto at = std::lower_bound(codeScripts_.begin(), codeScripts_.end(), frame,
                               [](const auto& entry, int f) { return entry.first < f; });
    if (at == codeScripts_.end() || at->first != frame) return nullptr;
    return &at->second;
}

void TimelineClip::advanceTimelines() {
    // A clip whose frame scripts have not run yet (new since the last step 4) waits for them.
    if (playing_ && pendingFrame_ == 0 && totalFrames() > 1) {
        // Wraps after the last frame: with 10 frames, 9 goes to 10 and 10 goes to 1. A clip of one
        // frame does not enter it again.
        int next = currentFrame_ >= totalFrames() ? 1 : currentFrame_ + 1;
        Ref<DisplayObject> keep = self();
        auto life = lifeline();
        pendingFrame_ = next;
        arriveAt(next);
        if (life.expired()) return;
    }
    Sprite::advanceTimelines();
}

void TimelineClip::runFrameScripts() {
    Ref<DisplayObject> keep = self();
    if (pendingFrame_ != 0) {
        int frame = pendingFrame_;
        // Cleared before the scripts run, so that a frame left pending by a script, as setTimeline
        // does, is kept for the next pass.
        pendingFrame_ = 0;
        if (frame == currentFrame_ && !runScripts(frame)) return;
    }
    Sprite::runFrameScripts();
}

// The frame and serial change before the children do, so code run by updateChildren sees the new
// frame and older runs notice that they are outdated.
void TimelineClip::arriveAt(int frame) {
    currentFrame_ = frame;
    ++entrySerial_;
    updateChildren(frame);
}

// Runs the script set by code first, then the art's actions. Returns false only when the clip is
// gone; a run cut short by a jump or by the nesting limit still returns true.
bool TimelineClip::runScripts(int frame) {
    Ref<DisplayObject> keep = self();
    auto life = lifeline();
    if (nesting_ >= MAX_NESTED_ENTRIES) {
        std::fprintf(stderr, "timeline: %s keeps jumping between frames in its frame scripts; stopped on frame %d\n",
                     describe().c_str(), currentFrame_);
        playing_ = false;
        return true;
    }
    NestingGuard nested(nesting_, life);
    const unsigned serial = entrySerial_;
    // Keeps the action list alive while the loop walks it, even if an action gives the clip
    // another timeline.
    Ref<const TimelineDef> def = timeline_;
    if (const Script* found = codeScriptAt(frame)) {
        Script script = *found;  // survives being replaced or removed while it runs
        (*script)();
        if (life.expired()) return false;
        if (entrySerial_ != serial) return true;
    }
    if (!def) return true;
    for (const FrameAction& action : def->scriptAt(frame)) {
        if (!runAction(action)) return false;
        // Another entry has taken over, so the rest of this frame's actions is dropped. Plain stop
        // and play leave the serial alone and let the list go on.
        if (entrySerial_ != serial) return true;
    }
    return true;
}

bool TimelineClip::runAction(const FrameAction& action) {
    auto life = lifeline();
    switch (action.kind) {
        case FrameAction::Kind::stop: stop(); break;
        case FrameAction::Kind::play: play(); break;
        case FrameAction::Kind::event: {
            Event event(action.name);
            dispatchEvent(event);
            break;
        }
        case FrameAction::Kind::playFrom:
            if (action.name.empty())
                playFrom(action.frame);
            else
                playFrom(action.name);
            break;
        case FrameAction::Kind::stopAt:
            if (action.name.empty())
                stopAt(action.frame);
            else
                stopAt(action.name);
            break;
    }
    return !life.expired();
}

void TimelineClip::placeChild(LiveChild& live, const Placement& p) {
    applyPlacement(*live.object, p);
    // Read back rather than copied from p: a rotation normalised by the object would otherwise
    // look like a change made by code in updateChildren.
    live.applied = placementOf(*live.object);
}

// Puts a child just above the nearest lower track present in this clip, else just below the
// nearest higher one, else at the bottom. If track 0 stands at index 3 because code added other
// children, track 1 goes to index 4.
int TimelineClip::insertionIndex(std::size_t track) const {
    for (std::size_t j = track; j-- > 0;) {
        const Ref<DisplayObject>& o = live_[j].object;
        if (o && o->parent() == this) return getChildIndex(o.get()) + 1;
    }
    for (std::size_t j = track + 1; j < live_.size(); ++j) {
        const Ref<DisplayObject>& o = live_[j].object;
        if (o && o->parent() == this) return getChildIndex(o.get());
    }
    return 0;
}

void TimelineClip::updateChildren(int frame) {
    if (!timeline_ || live_.empty()) return;
    // Makers and tree events run game code, which may jump this clip elsewhere or give it
    // another timeline; then that newer entry has done the work and this one stops.
    Ref<const TimelineDef> def = timeline_;
    const unsigned serial = entrySerial_;
    const std::vector<TimelineTrack>& tracks = def->tracks();
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const TimelineTrack& track = tracks[i];
        if (!track.covers(frame)) {
            if (!live_[i].object && !live_[i].failed) continue;
            // Taken out of live_ before the removal, whose events may run code that changes live_;
            // the local reference keeps the child alive meanwhile.
            Ref<DisplayObject> gone = std::move(live_[i].object);
            // Also forgets failed and codeOwned, so the next time the track's frames are entered
            // the maker is tried afresh and the timeline places the child again.
            live_[i] = LiveChild{};
            if (gone && gone->parent() == this) {
                removeChild(gone.get());
                if (entrySerial_ != serial) return;
            }
            continue;
        }
        LiveChild& live = live_[i];
        if (!live.object) {
            if (live.failed) continue;
            Ref<DisplayObject> made = track.make();
            if (entrySerial_ != serial) return;
            if (!made) {
                live_[i].failed = true;
                continue;
            }
            if (!track.name.empty()) made->setName(track.name);
            if (!track.visible) made->setVisible(false);
            // Recorded and placed before it is added, so code run by the adding finds the child in
            // its slot and already in position.
            live_[i].object = made;
            placeChild(live_[i], track.placementAt(frame));
            addChildAt(made, insertionIndex(i));
            if (entrySerial_ != serial) return;
            continue;
        }
        // A child that code moved to another parent keeps its slot, so no second one is made while
        // the track lasts.
        if (!track.animated() || live.codeOwned || live.object->parent() != this) continue;
        // If the timeline last set x to 10 and code has since set 50, the values differ and the
        // child is left to code from here on.
        if (!(placementOf(*live.object) == live.applied)) {
            live.codeOwned = true;
            continue;
        }
        placeChild(live, track.placementAt(frame));
    }
}

void TimelineClip::clearTimelineChildren() {
    // live_ is emptied first, so code run by the removals finds no old slots. Children that code
    // moved to another parent are released but stay where they are.
    std::vector<LiveChild> old = std::move(live_);
    live_.clear();
    for (LiveChild& l : old)
        if (l.object && l.object->parent() == this) removeChild(l.object.get());
}

}  // namespace vh
