#pragma once

#include <string>

#include "platform/core/EventTypes.h"

namespace vh {

class EventDispatcher;

enum class EventPhase { none = 0, capturing = 1, atTarget = 2, bubbling = 3 };

// A named event. Events are plain objects that may be cached and dispatched again; each
// dispatch sets target and currentTarget anew.
class Event {
public:
    explicit Event(std::string type, bool bubbles = false, bool cancelable = false)
        : type_(std::move(type)), bubbles_(bubbles), cancelable_(cancelable) {}
    virtual ~Event() = default;

    const std::string& type() const { return type_; }
    // The interned number of type(); worked out at the first dispatch and kept.
    EventTypes::Id typeId() const {
        if (typeId_ == 0) typeId_ = EventTypes::idOf(type_);
        return typeId_;
    }
    bool bubbles() const { return bubbles_; }
    bool cancelable() const { return cancelable_; }
    EventDispatcher* target() const { return target_; }
    EventDispatcher* currentTarget() const { return currentTarget_; }
    EventPhase eventPhase() const { return phase_; }

    void stopPropagation() { stopped_ = true; }
    void stopListeners() { stopped_ = stoppedNow_ = true; }
    bool propagationStopped() const { return stopped_; }
    bool immediatePropagationStopped() const { return stoppedNow_; }

    void preventDefault() {
        if (cancelable_) prevented_ = true;
    }
    bool isDefaultPrevented() const { return prevented_; }

private:
    friend class EventDispatcher;
    std::string type_;
    mutable EventTypes::Id typeId_ = 0;
    bool bubbles_;
    bool cancelable_;
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
    EventPhase phase_ = EventPhase::none;
    bool stopped_ = false;
    bool stoppedNow_ = false;
    bool prevented_ = false;
};

}  // namespace vh
