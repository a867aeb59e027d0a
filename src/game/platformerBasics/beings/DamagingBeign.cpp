/*
 * Collects attack clips announced by event or added by hand, and on init writes the being's damage
 * into those still alive.
 */
#include "game/platformerBasics/beings/DamagingBeign.h"

#include "game/collisionEngine/colClips/CollisionClip.h"
#include "game/collisionEngine/events/ColClipAddEvent.h"

namespace varnholt {

DamagingBeign::DamagingBeign() {
    addEventListener(ColClipAddEvent::ATTACK_CLIP, this, &DamagingBeign::onAttackClipAdded);
}

void DamagingBeign::init() {
    initAttackClips();
    DisplayedBeign::init();
}

void DamagingBeign::onAttackClipAdded(ColClipAddEvent& event) { manualAddAttackClip(event.theClip); }

void DamagingBeign::manualAddAttackClip(CollisionClip* clip) {
    if (!clip) return;
    // Stored weakly, so the being does not keep a clip alive; a clip without a shared owner is not
    // stored.
    auto ref = std::static_pointer_cast<CollisionClip>(clip->self());
    if (ref) attackClips_.push_back(ref);
}

void DamagingBeign::initAttackClips() {
    for (auto it = attackClips_.rbegin(); it != attackClips_.rend(); ++it)
        if (auto clip = it->lock()) clip->data = static_cast<int>(myDamages);
}

}  // namespace varnholt
