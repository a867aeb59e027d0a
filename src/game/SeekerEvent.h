#pragma once

#include <any>
#include <string>

#include "platform/core/Event.h"

namespace varnholt {

// A bus event that carries one value of any kind, made for each dispatch ("spawnBonus" with
// a bonus id text, "checkIfRemove" with a mission title). Listeners read it with
// std::any_cast or the typed helper.
class SeekerEvent : public vh::Event {
public:
    SeekerEvent(std::string type, std::any value) : vh::Event(std::move(type)), toSeek(std::move(value)) {}

    // The value as T, or null when it holds another kind.
    template <class T>
    const T* seek() const {
        return std::any_cast<T>(&toSeek);
    }

    std::any toSeek;
};

}  // namespace varnholt
