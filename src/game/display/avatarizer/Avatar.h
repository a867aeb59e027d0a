#pragma once

#include <optional>
#include <string>

#include "game/display/avatarizer/Bitmapifier.h"
#include "platform/display/Bitmap.h"

namespace vh {
class TimelineClip;
}

namespace varnholt {

class ChangeDepthEvent;

// A bitmap that stands in for an animated game object (its master): it shows the cached
// picture of the master's current frame at the master's position and scale, refreshed once
// per frame after all tasks. The master keeps running, hidden.
//
// The master is held weakly: an avatar whose master sends "destroyed", or is gone, ends
// itself. Its owner (the avatarized being) holds the avatar.
class Avatar : public vh::Bitmap {
public:
    Avatar();
    ~Avatar() override;

    static Avatar* lastAvatar();
    static int avatarCount();
    // Refreshes every avatar, newest first; run by the Bitmapifier after all tasks.
    static void ffUpdateAllClips();

    // Sets the avatar up for `master` (see the frame cache for what is rendered). The master
    // must have a parent: the avatar is put just below it. Checked first: without a parent,
    // or on an avatar already set up, nothing changes, a line goes to stderr and false is
    // returned.
    bool init(vh::TimelineClip& master, const std::string& keySuffix = "", bool staticClip = false);
    vh::TimelineClip* myMaster() const;
    // The rectangle to render frames in; takes effect at the next init.
    void setRenderRect(const std::optional<vh::Rectangle>& rect = std::nullopt);
    // Out of the display tree while the master is parked; still refreshed.
    void similiDestroy();
    // Back into the master's parent just below the master; nothing for an ended avatar.
    void similiInit();
    void destroy();

    std::string clipString;
    bool staticClip = false;
    double offsetX = 0;
    double offsetY = 0;
    double startX = 0;
    double startY = 0;

    bool ended() const { return ended_; }

private:
    enum class Refresh { none, frames, single, staticFrames };

    void refresh();
    void refreshFrames();
    void refreshSingle();
    void refreshStatic();
    void link();
    void unlink();
    bool masterAlive() const;
    const AvatarDataVO* frameOfMaster() const;
    void onMasterDestroyed(vh::Event& e);
    void onChangedDepth(ChangeDepthEvent& e);

    vh::TimelineClip* masterC_ = nullptr;
    std::weak_ptr<const void> masterLife_;
    Bitmapifier::FramesRef myDisp_;
    std::optional<vh::Rectangle> renderRect_;
    Refresh updateClip_ = Refresh::none;
    bool counted_ = false;
    bool ended_ = false;
    bool linked_ = false;
    Avatar* next_ = nullptr;
    Avatar* previous_ = nullptr;
};

}  // namespace varnholt
