#pragma once

#include <string>

namespace vh {

// One step of an art frame script, run when the timeline enters its frame.
struct FrameAction {
    enum class Kind {
        stop,         // hold the current frame
        play,         // resume playing
        event,        // dispatch a plain, non-bubbling Event named `name` on the clip
        playFrom,  // go to label `name` (or frame `frame` when `name` is empty) and play
        stopAt,  // go to label `name` (or frame `frame` when `name` is empty) and stop
    };

    Kind kind = Kind::stop;
    std::string name;
    int frame = 0;

    static FrameAction stopAction() { return {Kind::stop, {}, 0}; }
    static FrameAction playAction() { return {Kind::play, {}, 0}; }
    static FrameAction eventAction(std::string type) { return {Kind::event, std::move(type), 0}; }
    static FrameAction gotoLabel(std::string label, bool play) {
        return {play ? Kind::playFrom : Kind::stopAt, std::move(label), 0};
    }
    static FrameAction gotoFrame(int frame, bool play) {
        return {play ? Kind::playFrom : Kind::stopAt, {}, frame};
    }

    bool operator==(const FrameAction&) const = default;
};

}  // namespace vh
