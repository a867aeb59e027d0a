/*
 * Ties a being's per-frame move to its life cycle. Construction waits for the gameplay start, init
 * builds the frame task and ends that wait, and parking, reviving and destroying switch the task
 * off and on.
 */
#include "game/platformerBasics/beings/DisplayedBeign.h"

#include "game/BusEvents.h"
#include "game/EvntMed.h"

namespace varnholt {

DisplayedBeign::DisplayedBeign() {
    EvntMed::inst().addEventListener(BusEvents::INITIALIZE_GAMEPLAY, this, &DisplayedBeign::onInitializeGameplay, 0,
                                     true);
}

DisplayedBeign::~DisplayedBeign() {
    if (ftUpdate) ftUpdate->setEnabled(false);
    EvntMed::inst().removeEventListener(BusEvents::INITIALIZE_GAMEPLAY, this, &DisplayedBeign::onInitializeGameplay);
}

void DisplayedBeign::onInitializeGameplay(vh::Event&) {
    // Holds a reference to the being for the whole call, so that it outlives whatever init sets
    // off.
    auto keep = self();
    init();
}

void DisplayedBeign::init() {
    CoreClip::init();
    // A parked being initialised again keeps its old task off and takes a new one.
    if (ftUpdate) ftUpdate->setEnabled(false);
    ftUpdate = makeTask([this] { ffUpdate(); });
    // Whoever initialises first, the bus or the maker, ends the wait; otherwise the bus would
    // initialise a being made by code a second time.
    EvntMed::inst().removeEventListener(BusEvents::INITIALIZE_GAMEPLAY, this, &DisplayedBeign::onInitializeGameplay);
}

void DisplayedBeign::ffUpdate() {
    setX(x() + vX);
    setY(y() + vY);
}

void DisplayedBeign::similiDestroy() {
    CoreClip::similiDestroy();
    if (ftUpdate) ftUpdate->setEnabled(false);
}

void DisplayedBeign::destroy() {
    CoreClip::destroy();
    if (ftUpdate) {
        ftUpdate->setEnabled(false);
        // With the pointer null, a later similiInit finds no task to switch on.
        ftUpdate.reset();
    }
    EvntMed::inst().removeEventListener(BusEvents::INITIALIZE_GAMEPLAY, this, &DisplayedBeign::onInitializeGameplay);
}

void DisplayedBeign::similiInit() {
    CoreClip::similiInit();
    if (ftUpdate) ftUpdate->setEnabled(true);
}

}  // namespace varnholt
