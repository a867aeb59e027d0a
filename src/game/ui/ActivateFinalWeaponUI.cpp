/*
 * Waits for the weapon animation to leave the stage, then removes the overlay and gives the
 * weapon. Without that animation nothing is given.
 */
#include "game/ui/ActivateFinalWeaponUI.h"

#include <iostream>

#include "game/Global.h"
#include "game/connectivity/GameStats.h"
#include "game/ui/ScreenParts.h"
#include "platform/display/DisplayEvents.h"

namespace varnholt {

ActivateFinalWeaponUI::~ActivateFinalWeaponUI() {
    // The animation may outlive the overlay if something else holds it, and its listener points at
    // this object.
    if (weapon_) weapon_->removeEventListener(vh::DisplayEvents::OFF_STAGE, this, &ActivateFinalWeaponUI::onWeaponGone);
}

void ActivateFinalWeaponUI::onSymbolBuilt() {
    if (numChildren() > 2) weapon_ = getChildAt(2);
    if (!weapon_) {
        std::cerr << "ui: ActivateFinalWeaponUI: the drawing has no weapon animation as its third child\n";
        return;
    }
    weapon_->addEventListener(vh::DisplayEvents::OFF_STAGE, this, &ActivateFinalWeaponUI::onWeaponGone);
}

void ActivateFinalWeaponUI::onWeaponGone(vh::Event& e) {
    // An event whose target is another object, such as a part inside the animation, does not end
    // the overlay.
    if (e.target() != weapon_.get()) return;
    auto keep = self();
    // Removed before detaching, so the weapon is given once.
    weapon_->removeEventListener(vh::DisplayEvents::OFF_STAGE, this, &ActivateFinalWeaponUI::onWeaponGone);
    ScreenParts::detach(*this);
    if (GameStats* stats = Global::gameStats.get()) {
        stats->finalWeaponShown = true;
        stats->damage = FINAL_DAMAGE;
        // Written as it is given, so the weapon is never lost to a closed application.
        stats->save();
    }
}

}  // namespace varnholt
