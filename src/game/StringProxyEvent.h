#pragma once

#include <string>

#include "platform/core/Event.h"

namespace varnholt {

// A bus event that carries one text, made for each dispatch ("changeMode" with the mode's
// name, "changedGameState" with the new state).
class StringProxyEvent : public vh::Event {
public:
    StringProxyEvent(std::string type, std::string text) : vh::Event(std::move(type)), str(std::move(text)) {}

    std::string str;
};

}  // namespace varnholt
