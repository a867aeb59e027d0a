#include "game/EvntMed.h"

namespace varnholt {

EvntMed& EvntMed::inst() {
    // Never destroyed: listeners may still unregister while the process exits.
    static EvntMed* bus = new EvntMed();
    return *bus;
}

}  // namespace varnholt
