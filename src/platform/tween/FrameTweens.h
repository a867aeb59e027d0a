#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/PropertyHost.h"
#include "platform/core/Ref.h"
#include "platform/tween/FrameTimeline.h"
#include "platform/tween/FrameTween.h"

namespace vh {

// The frame-based tween facility. Tweens are grouped by scheduler mode; the frame
// scheduler calls advanceMode(mode) once for every mode group it runs in a frame, right
// after the tasks of that group, so a tween of mode "playing" moves only in frames in which
// "playing" runs and stands still while the game is paused. The group "tween" runs first in
// every frame and is the default mode.
//
// Game thread only. Running tweens cost one step per frame and allocate nothing in steady
// state; making a tween allocates it.
class FrameTweens {
public:
    // A tween of one or more properties of `target` over `frames` frames.
    static Ref<FrameTween> to(const Ref<PropertyHost>& target, double frames,
                              std::vector<TweenProperty> props, FrameTweenOptions options = {});

    // A tween of one value read by `get` and written by `set`, from its value at start (or
    // `from`) to `to`. With an owner, the tween ends unseen once the owner is destroyed, and
    // killTweensOf(owner) ends it.
    static Ref<FrameTween> to(std::function<double()> get, std::function<void(double)> set,
                              double frames, double to, FrameTweenOptions options = {},
                              const Object* owner = nullptr,
                              std::optional<double> from = std::nullopt);

    // An empty timeline; place tweens in it with addTween.
    static Ref<FrameTimeline> timeline(FrameTweenOptions options = {});

    // Advances every running tween of `mode` by one frame, in the order in which they began
    // to run. Tweens made or played during the call move from the next call on. Allocates
    // nothing. A mode without tweens costs a lookup among the few known mode names.
    static void advanceMode(std::string_view mode);

    // Ends every tween (running, paused or in a timeline) of the target, without writing or
    // calling back. An object that is both a PropertyHost and an Object matches both the
    // tweens of its properties and the getter tweens it owns.
    template <class T>
    static void killTweensOf(const T* target) {
        const PropertyHost* host = nullptr;
        const Object* owner = nullptr;
        if constexpr (std::is_base_of_v<PropertyHost, T>) host = target;
        if constexpr (std::is_base_of_v<Object, T>) owner = target;
        killMatching(host, owner);
    }

    // True when a tween that has not ended targets it.
    static bool isTweening(const PropertyHost* host);

    // Running (not paused, not ended) tweens of a mode.
    static std::size_t runningCount(std::string_view mode);

    // Ends every tween; for tests and a full reset. May be called from a tween's callback:
    // the rest of that pass then moves nothing.
    static void clear();

private:
    friend class FrameTween;
    friend class FrameTimeline;

    struct Slot;
    struct Group;
    struct Registry;
    static Registry& registry();
    static bool live(const Slot& slot);
    static void compact(Group& group);
    static void attach(FrameTween& tween);
    static void detach(FrameTween& tween);
    static std::size_t groupOf(std::string_view mode);
    static void track(const Ref<FrameTween>& tween);
    static void killMatching(const PropertyHost* host, const Object* owner);
    template <class T>
    static Ref<T> start(Ref<T> tween);
};

}  // namespace vh
