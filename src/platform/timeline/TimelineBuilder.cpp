/*
 * Fills one TimelineDef step by step. The constructor fixes the frame count, against which label,
 * script and child check their frames before they add to the definition or report and drop the
 * item. Finishing puts the labels in frame order and moves the definition out, so build comes last
 * and is called once.
 */
#include "platform/timeline/TimelineBuilder.h"

#include <algorithm>
#include <cstdio>

namespace vh {

TimelineBuilder::TimelineBuilder(int totalFrames, std::string symbolName) {
    if (totalFrames < 1) {
        // report reads the name from def_, so it is copied there before the message; the parameter
        // is still needed for the move below.
        def_.symbolName_ = symbolName;
        report("a timeline has at least one frame; " + std::to_string(totalFrames) + " taken as 1");
        totalFrames = 1;
    }
    def_.totalFrames_ = totalFrames;
    def_.symbolName_ = std::move(symbolName);
    // One slot more than there are frames, so that a frame number is its own index: 10 frames give
    // slots 0 to 10, with slot 0 unused.
    def_.scripts_.resize(static_cast<std::size_t>(totalFrames) + 1);
}

void TimelineBuilder::report(const std::string& what) const {
    std::fprintf(stderr, "timeline: %s%s%s: %s\n", def_.symbolName_.empty() ? "" : "symbol \"",
                 def_.symbolName_.c_str(), def_.symbolName_.empty() ? "" : "\"", what.c_str());
}

TimelineBuilder& TimelineBuilder::label(std::string name, int frame) {
    if (frame < 1 || frame > def_.totalFrames_) {
        report("label \"" + name + "\" on missing frame " + std::to_string(frame) + " dropped");
        return *this;
    }
    def_.labels_.push_back({std::move(name), frame});
    return *this;
}

TimelineBuilder& TimelineBuilder::script(int frame, FrameAction action) {
    if (frame < 1 || frame > def_.totalFrames_) {
        report("script on missing frame " + std::to_string(frame) + " dropped");
        return *this;
    }
    def_.scripts_[static_cast<std::size_t>(frame)].push_back(std::move(action));
    return *this;
}

TimelineBuilder& TimelineBuilder::child(TimelineTrack track) {
    // Resolved before the range check, which would otherwise refuse 0 as a last frame before the
    // first.
    if (track.lastFrame == 0) track.lastFrame = def_.totalFrames_;
    if (track.firstFrame < 1 || track.lastFrame > def_.totalFrames_ ||
        track.firstFrame > track.lastFrame || !track.make) {
        report("child \"" + track.name + "\" with frames " + std::to_string(track.firstFrame) + "-" +
               std::to_string(track.lastFrame) + (track.make ? "" : " and no maker") + " dropped");
        return *this;
    }
    // Stable, so keys given for the same frame keep the order they were added in.
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const PlacementKey& a, const PlacementKey& b) { return a.frame < b.frame; });
    auto outside = [&](const PlacementKey& k) { return !track.covers(k.frame); };
    if (std::any_of(track.keys.begin(), track.keys.end(), outside)) {
        report("key frames of child \"" + track.name + "\" outside its frames dropped");
        track.keys.erase(std::remove_if(track.keys.begin(), track.keys.end(), outside),
                         track.keys.end());
    }
    // The child's own placement is where it starts; a tween runs from there to the first key.
    if (!track.keys.empty() && track.keys.front().frame > track.firstFrame)
        track.keys.insert(track.keys.begin(), PlacementKey{track.firstFrame, track.placement});
    // A key on the first frame wins over the child's own placement. For a child from frame 5, a
    // key on 5 replaces it, while a lone key on 10 gets a key on 5 put before it, made from that
    // placement.
    if (!track.keys.empty()) track.placement = track.keys.front().placement;
    def_.tracks_.push_back(std::move(track));
    return *this;
}

Ref<const TimelineDef> TimelineBuilder::build() {
    std::stable_sort(def_.labels_.begin(), def_.labels_.end(),
                     [](const FrameLabel& a, const FrameLabel& b) { return a.frame < b.frame; });
    return make<const TimelineDef>(std::move(def_));
}

}  // namespace vh
