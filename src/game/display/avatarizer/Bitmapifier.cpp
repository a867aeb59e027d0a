/*
 * Renders display objects into pictures, stores them by key in basicAnims, and drives the avatars'
 * refresh from the scheduler's frame event. cacheAnimToBitmap steps a clip through its frames and
 * has bitmapize draw each one; later requests for the key get the same list. attachTo ties the
 * single instance to one scheduler at a time.
 */
#include "game/display/avatarizer/Bitmapifier.h"

#include <cmath>

#include "game/display/avatarizer/Avatar.h"
#include "game/display/framer/FrameMaster.h"
#include "game/display/framer/FrameTask.h"
#include "platform/display/DisplayObject.h"
#include "platform/timeline/TimelineClip.h"

namespace varnholt {

TextKeyMap<Bitmapifier::FramesRef> Bitmapifier::basicAnims;

Bitmapifier& Bitmapifier::instance() {
    // Never deleted, so it outlives whatever still uses it at exit.
    static Bitmapifier* b = new Bitmapifier();
    return *b;
}

Bitmapifier::Bitmapifier() { attachTo(FrameTask::master ? *FrameTask::master : FrameMaster::instance()); }

void Bitmapifier::attachTo(FrameMaster& master) {
    // The lifeline tells a live scheduler from a new one at the same address, which must be
    // attached afresh. A dead one is not touched.
    if (master_ == &master && !masterLife_.expired()) return;
    if (master_ && !masterLife_.expired()) master_->removeEventListener(FrameMaster::FRAME, this, &Bitmapifier::onFrame);
    master_ = &master;
    masterLife_ = master.lifeline();
    master.addEventListener(FrameMaster::FRAME, this, &Bitmapifier::onFrame, REFRESH_PRIORITY);
}

void Bitmapifier::onFrame(vh::Event&) { Avatar::ffUpdateAllClips(); }

AvatarDataVO Bitmapifier::bitmapize(vh::DisplayObject& object, const std::optional<vh::Rectangle>& rect) {
    const vh::Rectangle r = rect ? *rect : object.getRect(&object);
    const int w = static_cast<int>(r.width + 1);
    const int h = static_cast<int>(r.height + 1);
    AvatarDataVO vo;
    vo.data = std::make_shared<vh::PixelBuffer>(std::max(w, 1), std::max(h, 1), true, 0);
    vh::Matrix m;
    m.scale(object.scaleX(), object.scaleY());
    // Shift and stored offset are cut the same way: for r.x -20.6 the drawing shifts by 20 and
    // vo.x is -20, so pixel 0 stands for x -20.
    m.translate(std::trunc(-r.x), std::trunc(-r.y));
    vo.data->draw(object, m);
    vo.x = std::trunc(r.x);
    vo.y = std::trunc(r.y);
    return vo;
}

Bitmapifier::FramesRef Bitmapifier::cacheAnimToBitmap(vh::DisplayObject& object, const std::string& key,
                                                     const std::optional<vh::Rectangle>& rect) {
    auto found = basicAnims.find(key);
    // A hit ignores object and rect: the first request for a key decides its pictures.
    if (found != basicAnims.end()) return found->second;
    auto frames = std::make_shared<Frames>();
    auto* clip = dynamic_cast<vh::TimelineClip*>(&object);
    if (clip && clip->totalFrames() > 1) {
        // Keeps index and frame number equal: three frames give four entries.
        frames->emplace_back();
        for (int n = 1; n <= clip->totalFrames(); ++n) {
            clip->stopAt(n);
            frames->push_back(bitmapize(object, rect));
        }
        clip->play();
    } else {
        frames->push_back(bitmapize(object));
    }
    basicAnims.emplace(key, frames);
    return frames;
}

void Bitmapifier::clearAllData() {
    for (auto& [key, frames] : basicAnims)
        for (const auto& f : *frames)
            if (f.data) f.data->dispose();
    basicAnims.clear();
}

}  // namespace varnholt
