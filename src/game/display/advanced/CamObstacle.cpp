/*
 * Keeps an obstacle's active flag in step with two named bus events, and drops its bus listeners
 * when the destroy-all event arrives.
 */
#include "game/display/advanced/CamObstacle.h"

#include "game/BusEvents.h"
#include "game/EvntMed.h"

namespace varnholt {

CamObstacle::CamObstacle() {
    EvntMed::inst().addEventListener(BusEvents::DESTROY_ALL, this, &CamObstacle::onDestroyAll, 0, true);
}

// The event names are read here, so they must be set before the call. With both named, the second
// block has the last word and the obstacle starts inactive.
void CamObstacle::init() {
    if (eventForActivation != "none") {
        EvntMed::inst().addEventListener(eventForActivation, this, &CamObstacle::onActivate, 0, true);
        active = true;
    }
    if (eventForDeactivation != "none") {
        EvntMed::inst().addEventListener(eventForDeactivation, this, &CamObstacle::onDeactivate, 0, true);
        active = false;
    }
}

void CamObstacle::onActivate(vh::Event&) { active = true; }
void CamObstacle::onDeactivate(vh::Event&) { active = false; }

void CamObstacle::onDestroyAll(vh::Event&) {
    auto& bus = EvntMed::inst();
    bus.removeEventListener(BusEvents::DESTROY_ALL, this, &CamObstacle::onDestroyAll);
    bus.removeEventListener(eventForActivation, this, &CamObstacle::onActivate);
    bus.removeEventListener(eventForDeactivation, this, &CamObstacle::onDeactivate);
}

}  // namespace varnholt
