#pragma once

#include <functional>

#include "platform/core/EventDispatcher.h"

namespace varnholt {

// The one bus of game events: whole-game happenings (a run begins, the knight is launched,
// a floor boss dies, the game is paused) are dispatched here by name. Payload-free events
// are the cached objects of EventCache; StringProxyEvent and SeekerEvent carry one value.
//
// Dispatch follows the platform's rules: priority first (higher first), then registration
// order; the list of a dispatch is fixed when it begins; registering the same member handler
// again keeps its first place; a dispatch may nest another.
class EvntMed : public vh::EventDispatcher {
public:
    // The bus, made on first access and never destroyed.
    static EvntMed& inst();

    // Called with every event dispatched on the bus, before its listeners: the run trace
    // records the run's events through it. Empty by default; costs one test per dispatch.
    using Observer = std::function<void(const vh::Event&)>;
    static void setObserver(Observer observer);

    bool dispatchEvent(vh::Event& event) override;
};

}  // namespace varnholt
