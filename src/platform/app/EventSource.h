#pragma once

#include <cstdint>

namespace vh {

class Application;

// Something that delivers input and window notices to the frame loop: the window, or an
// input script in headless runs. poll() is called at the start of every frame, before the
// events are handed to the stage; it posts what arrived since the last call through
// Application::post, in arrival order.
class EventSource {
public:
    virtual ~EventSource() = default;
    virtual void poll(Application& app, std::uint64_t frame) = 0;
};

}  // namespace vh
