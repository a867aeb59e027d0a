#include "game/EvntMed.h"

namespace varnholt {

namespace {
EvntMed::Observer& observer() {
    static EvntMed::Observer* o = new EvntMed::Observer();
    return *o;
}
}  // namespace

EvntMed& EvntMed::inst() {
    // Never destroyed: listeners may still unregister while the process exits.
    static EvntMed* bus = new EvntMed();
    return *bus;
}

}  // namespace varnholt

namespace varnholt {

void EvntMed::setObserver(Observer o) { observer() = std::move(o); }

bool EvntMed::dispatchEvent(vh::Event& event) {
    if (const Observer& o = observer()) o(event);
    return vh::EventDispatcher::dispatchEvent(event);
}

}  // namespace varnholt
