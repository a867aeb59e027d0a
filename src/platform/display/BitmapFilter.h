#pragma once

#include <memory>
#include <vector>

namespace vh {

// Base of the filters a display object can carry. Filters are immutable values shared by
// pointer: to change one, build a new one and set the list again. A renderer switches on
// kind() and casts to the concrete class.
class BitmapFilter {
public:
    enum class Kind { glow, blur };
    virtual ~BitmapFilter() = default;
    virtual Kind kind() const = 0;
    // How far the filter's output reaches beyond the object's bounds, in the object's pixels.
    virtual double extentX() const = 0;
    virtual double extentY() const = 0;
};

using FilterList = std::vector<std::shared_ptr<const BitmapFilter>>;

}  // namespace vh
