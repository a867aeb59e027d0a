#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"

namespace vh {

// Vector drawing without children. Not a pointer target itself: a hit on a shape goes to
// its container.
class Shape : public DisplayObject {
public:
    Graphics& graphics() {
        touch();
        return graphics_;
    }
    const Graphics& graphics() const { return graphics_; }

    void addContentBounds(const Matrix& m, bool withStrokes, Rectangle& out, bool& any) const override;
    bool hitTestContent(double x, double y) const override;
    bool isInteractive() const override { return false; }

private:
    Graphics graphics_;
};

}  // namespace vh
