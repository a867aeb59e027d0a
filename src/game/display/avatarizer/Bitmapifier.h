#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/display/avatarizer/AvatarDataVO.h"
#include "game/utils/TextKey.h"
#include "platform/core/EventDispatcher.h"
#include "platform/geom/Rectangle.h"

namespace vh {
class DisplayObject;
}

namespace varnholt {

class FrameMaster;

// The frame cache of the bitmap avatars, and their per-frame refresh.
//
// Every frame of a kind of object is rendered once, the first time a key is asked for, and
// kept for the life of the application (unless clearAllData): all objects of one key share
// the list. The refresh listens to the scheduler's per-frame event below every other
// listener, so avatars show the state their masters reached after all tasks of the frame,
// whatever the current mode.
class Bitmapifier : public vh::Object {
public:
    using Frames = std::vector<AvatarDataVO>;
    using FramesRef = std::shared_ptr<const Frames>;
    // Below every other listener of the scheduler's per-frame event.
    static constexpr int REFRESH_PRIORITY = -999999999;

    // Made on first use; listens to the scheduler that tasks go to at that moment.
    static Bitmapifier& instance();

    static TextKeyMap<FramesRef> basicAnims;

    // The frames of `key`, rendering them from `object` first if the key is not cached: a
    // timeline clip of several frames gives an empty entry 0 and entry n for frame n (the
    // clip is left playing from its last frame); a clip of one frame, or any other object,
    // gives its one picture at entry 0 (rendered without `rect`).
    FramesRef cacheAnimToBitmap(vh::DisplayObject& object, const std::string& key,
                                    const std::optional<vh::Rectangle>& rect = std::nullopt);
    // The object in its current state, within `rect` or its own bounds (without strokes).
    AvatarDataVO bitmapize(vh::DisplayObject& object, const std::optional<vh::Rectangle>& rect = std::nullopt);
    // Releases every cached picture; the next request of a key renders it again. Avatars
    // that show a released picture show nothing until they are set up again.
    static void clearAllData();

    // Moves the refresh to another scheduler (tests and tools that make their own).
    void attachTo(FrameMaster& master);

private:
    Bitmapifier();
    void onFrame(vh::Event& e);

    FrameMaster* master_ = nullptr;
    std::weak_ptr<const void> masterLife_;
};

}  // namespace varnholt
