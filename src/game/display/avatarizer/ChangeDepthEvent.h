#pragma once

#include <string>

#include "platform/core/Event.h"

namespace varnholt {

// Sent on a display object whose child index changed, so that its avatar follows it.
class ChangeDepthEvent : public vh::Event {
public:
    static inline const std::string MY_TYPE = "changedDepth";

    explicit ChangeDepthEvent(int depth) : vh::Event(MY_TYPE), depth(depth) {}

    int depth;
};

}  // namespace varnholt
