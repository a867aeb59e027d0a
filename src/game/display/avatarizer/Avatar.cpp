/*
 * Mirrors a master clip with cached pictures. init gets the frames of the master's kind from the
 * Bitmapifier, picks a refresh mode from their number and isStatic, and links the avatar into a
 * list if it needs updating. ffUpdateAllClips walks that list from newest to oldest, and each
 * avatar copies what its mode asks for from its master. destroy undoes the setup and is final:
 * init refuses an ended avatar.
 */
#include "game/display/avatarizer/Avatar.h"

#include <cxxabi.h>

#include <cstdlib>
#include <iostream>
#include <typeinfo>

#include "game/display/avatarizer/ChangeDepthEvent.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/timeline/TimelineClip.h"

namespace varnholt {

namespace {

constexpr const char* DESTROYED = "destroyed";

// last is the newest linked avatar. count also includes avatars that are set up but not linked,
// such as a static one with a single picture.
struct AvatarList {
    Avatar* last = nullptr;
    int count = 0;
};

AvatarList& avatars() {
    static AvatarList list;
    return list;
}

// The cache key of a kind of master: its drawn symbol's name, or its class for clips built
// by code.
std::string kindOf(const vh::TimelineClip& master) {
    if (master.timeline() && !master.timeline()->symbolName().empty()) return master.timeline()->symbolName();
    const char* raw = typeid(master).name();
    int status = 0;
    // If demangling fails, the raw name serves as the key. The returned buffer comes from malloc,
    // so it is freed here; free accepts null.
    char* readable = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : raw;
    std::free(readable);
    return name;
}

}  // namespace

Avatar::Avatar() = default;

// Covers an avatar released without destroy, which would otherwise leave a dangling pointer in the
// list.
Avatar::~Avatar() {
    unlink();
    if (counted_) --avatars().count;
}

Avatar* Avatar::lastAvatar() { return avatars().last; }

int Avatar::avatarCount() { return avatars().count; }

void Avatar::ffUpdateAllClips() {
    for (Avatar* a = avatars().last; a;) {
        // Read before the refresh, which may destroy the avatar and clear its links.
        Avatar* older = a->previous_;
        a->refresh();
        a = older;
    }
}

bool Avatar::init(vh::TimelineClip& master, const std::string& keySuffix, bool isStatic) {
    vh::DisplayObjectContainer* parent = master.parent();
    auto me = self();
    if (counted_ || ended_ || !parent || !me) {
        std::cerr << "Avatar::init: "
                  << (!parent ? "the master has no parent to show the avatar in"
                              : !me ? "the avatar was not made by make<T>()" : "the avatar is already set up")
                  << "; no avatar\n";
        return false;
    }
    counted_ = true;
    ++avatars().count;
    clipString = kindOf(master) + keySuffix;
    masterC_ = &master;
    masterLife_ = master.lifeline();
    staticClip = isStatic;

    const double sx = master.scaleX(), sy = master.scaleY();
    // Pictures are cached at scale 1 because all masters of one key share them, whatever their
    // scale. The real scale is put back after rendering and applied to the bitmap instead.
    master.setScaleX(1);
    master.setScaleY(1);
    // Inserting at the master's own index pushes the master one up, so the avatar ends up just
    // below it.
    parent->addChildAt(me, parent->getChildIndex(&master));
    myDisp_ = Bitmapifier::instance().cacheAnimToBitmap(master, clipString, renderRect_);
    master.setScaleX(sx);
    master.setScaleY(sy);

    master.addEventListener(DESTROYED, this, &Avatar::onMasterDestroyed, 0, true);
    master.addEventListener(ChangeDepthEvent::MY_TYPE, this, &Avatar::onChangedDepth, 0, true);

    // Clips of several frames have an empty entry 0, so two frames give size 3. Size 1 means a
    // single picture, at the front.
    const bool severalFrames = myDisp_->size() > 1;
    if (!isStatic && severalFrames) {
        updateClip_ = Refresh::frames;
        link();
    } else if (!isStatic) {
        const AvatarDataVO& f = myDisp_->front();
        setPixelBuffer(f.data);
        offsetX = f.x;
        offsetY = f.y;
        updateClip_ = Refresh::single;
        link();
    } else if (severalFrames) {
        startX = master.x();
        startY = master.y();
        // Takes position, scale and picture from the master once. Later refreshes keep the scale
        // and the start point and change only the frame.
        refreshFrames();
        updateClip_ = Refresh::staticFrames;
        link();
    } else {
        const AvatarDataVO& f = myDisp_->front();
        setPixelBuffer(f.data);
        setScaleX(sx);
        setScaleY(sy);
        // The offset is measured at scale 1, so it is scaled here. Nothing is left to follow: the
        // avatar stays unlinked and the master leaves the display tree.
        setX(master.x() + f.x * sx);
        setY(master.y() + f.y * sy);
        updateClip_ = Refresh::none;
        if (auto* p = master.parent()) p->removeChild(&master);
        return true;
    }
    if (updateClip_ != Refresh::staticFrames) {
        // The new avatar is the newest in the list, so this walk refreshes every linked avatar and
        // the new one has its picture at once.
        for (Avatar* a = this; a;) {
            Avatar* older = a->previous_;
            a->refresh();
            a = older;
        }
    }
    return true;
}

vh::TimelineClip* Avatar::myMaster() const { return masterAlive() ? masterC_ : nullptr; }

void Avatar::setRenderRect(const std::optional<vh::Rectangle>& rect) { renderRect_ = rect; }

bool Avatar::masterAlive() const { return masterC_ && !masterLife_.expired(); }

// Entry n belongs to frame n. Null means no such entry, and the callers then keep the present
// picture. The master must be alive, which refresh checks first.
const AvatarDataVO* Avatar::frameOfMaster() const {
    if (!myDisp_) return nullptr;
    const auto frame = static_cast<std::size_t>(masterC_->currentFrame());
    if (frame >= myDisp_->size()) return nullptr;
    return &(*myDisp_)[frame];
}

void Avatar::refresh() {
    if (updateClip_ == Refresh::none) return;
    if (!masterAlive()) {
        destroy();
        return;
    }
    switch (updateClip_) {
        case Refresh::frames: refreshFrames(); break;
        case Refresh::single: refreshSingle(); break;
        case Refresh::staticFrames: refreshStatic(); break;
        case Refresh::none: break;
    }
}

void Avatar::refreshFrames() {
    const AvatarDataVO* f = frameOfMaster();
    if (!f) return;
    const double sx = masterC_->scaleX(), sy = masterC_->scaleY();
    setScaleX(sx);
    setScaleY(sy);
    // A mirrored master works too: at x 100 with offset -20 and scale -1, the bitmap goes to x 120
    // and extends to the left.
    setX(masterC_->x() + f->x * sx);
    setY(masterC_->y() + f->y * sy);
    if (pixelBuffer() != f->data) setPixelBuffer(f->data);
}

void Avatar::refreshSingle() {
    const double sx = masterC_->scaleX(), sy = masterC_->scaleY();
    setScaleX(sx);
    setScaleY(sy);
    setX(masterC_->x() + offsetX * sx);
    setY(masterC_->y() + offsetY * sy);
}

// Works from the stored start point, so later moves of the master are ignored; only its current
// frame counts.
void Avatar::refreshStatic() {
    const AvatarDataVO* f = frameOfMaster();
    if (!f) return;
    setX(startX + f->x * scaleX());
    setY(startY + f->y * scaleY());
    if (pixelBuffer() != f->data) setPixelBuffer(f->data);
}

// Stays linked, and keeps its master and frames, so similiInit can put it back without a new init.
void Avatar::similiDestroy() {
    auto keep = self();
    if (auto* p = parent()) p->removeChild(this);
}

void Avatar::similiInit() {
    if (ended_ || !masterAlive()) return;
    vh::DisplayObjectContainer* p = masterC_->parent();
    auto me = self();
    if (!p || !me) return;
    p->addChildAt(me, p->getChildIndex(masterC_));
}

// May run more than once, for instance from the master's event and then from the owner: the flags
// make sure that the count drops once and the list is left once.
void Avatar::destroy() {
    auto keep = self();
    if (masterAlive()) masterC_->removeListenersOf(this);
    masterC_ = nullptr;
    masterLife_.reset();
    myDisp_.reset();
    updateClip_ = Refresh::none;
    if (auto* p = parent()) p->removeChild(this);
    unlink();
    if (counted_) {
        counted_ = false;
        --avatars().count;
    }
    ended_ = true;
}

void Avatar::onMasterDestroyed(vh::Event&) { destroy(); }

void Avatar::onChangedDepth(ChangeDepthEvent& e) {
    if (auto* p = parent()) p->setChildIndex(this, e.depth);
}

void Avatar::link() {
    if (linked_) return;
    AvatarList& list = avatars();
    previous_ = list.last;
    if (previous_) previous_->next_ = this;
    next_ = nullptr;
    list.last = this;
    linked_ = true;
}

void Avatar::unlink() {
    if (!linked_) return;
    AvatarList& list = avatars();
    // Without a newer neighbour this was the newest avatar, so the list now ends at the older one,
    // or is empty if there is none.
    if (next_) next_->previous_ = previous_;
    else list.last = previous_;
    if (previous_) previous_->next_ = next_;
    next_ = previous_ = nullptr;
    linked_ = false;
}

}  // namespace varnholt
