#pragma once

#include <string_view>

namespace vh {

// Numeric properties reachable by name, for tweens and the property watcher.
// Display objects answer "x", "y", "alpha", "scaleX", "scaleY", "scale", "rotation",
// "width", "height" and "visible" (0 or 1); game objects and records add their own names
// by overriding and falling back to the base class.
class PropertyHost {
public:
    virtual ~PropertyHost() = default;
    // Returns false when the name is unknown; value is then left unchanged.
    virtual bool readProperty(std::string_view name, double& value) const = 0;
    virtual bool writeProperty(std::string_view name, double value) = 0;
};

}  // namespace vh
