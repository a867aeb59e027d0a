#pragma once

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"

namespace vh {

// A container with its own vector drawing (drawn below its children).
class Sprite : public DisplayObjectContainer {
public:
    Graphics& graphics() {
        touch();
        return graphics_;
    }
    const Graphics& graphics() const { return graphics_; }

    // With actsAsButton and handCursor (default true), the pointer shows a hand over it.
    bool actsAsButton() const { return actsAsButton_; }
    void setActsAsButton(bool v) { actsAsButton_ = v; }
    bool handCursor() const { return handCursor_; }
    void setHandCursor(bool v) { handCursor_ = v; }

    // Another sprite whose shape replaces this sprite's own as the region that takes the
    // pointer (its children then do not take it either); null for none. The hit area is
    // tested where it stands (usually a hidden child). A sprite cannot be its own hit area.
    const Ref<Sprite>& hitArea() const { return hitArea_; }
    void setHitArea(Ref<Sprite> area);

    void addContentBounds(const Matrix& m, bool withStrokes, Rectangle& out, bool& any) const override;
    bool hitTestContent(double x, double y) const override;
    bool hasPointerRegion() const override { return hitArea_ != nullptr; }
    bool hitsPointerRegion(const Point& global) const override;
    bool wantsHandCursor() const override { return actsAsButton_ && handCursor_; }

private:
    Graphics graphics_;
    bool actsAsButton_ = false;
    bool handCursor_ = true;
    Ref<Sprite> hitArea_;
};

}  // namespace vh
