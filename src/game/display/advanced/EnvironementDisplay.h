#pragma once

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/display/Sprite.h"
#include "platform/geom/Rectangle.h"

namespace varnholt {

// Wraps a piece of the world so that the camera can move, layer and zoom it without touching
// the world's own coordinates. The plain kind holds the world as its only child.
//
// Made with create(): the display takes the world's place in the world's parent (on top of
// it) and the world's position; the world then stands at (0, 0) inside the display. A
// "bounds" child of the world gives the extents and is removed; otherwise the world's own
// bounds do.
class EnvironementDisplay : public vh::Sprite {
public:
    static vh::Ref<EnvironementDisplay> create(const vh::Ref<vh::DisplayObjectContainer>& world);
    ~EnvironementDisplay() override;

    vh::Rectangle getTheBounds() const { return {xMi, yMi, xMa - xMi, yMa - yMi}; }
    void setBounds(double xMin = 0, double xMax = 0, double yMin = 0, double yMax = 0);
    // Empties the world, destroys it if it is itself an environment display or takes it off
    // its parent otherwise, leaves the display's own parent and drops every child.
    virtual void destroy();

    const vh::Ref<vh::DisplayObjectContainer>& world() const { return displ; }

    int layerLevel = 0;
    // Takes part in the camera's parallax.
    bool m = true;
    // Parallax factor; 0 is none.
    double movePercent = 0;
    double xMi = 0, xMa = 0, yMi = 0, yMa = 0;

protected:
    EnvironementDisplay() = default;
    // Steps shared by every kind. `rendered` kinds keep only the animated clips of the world
    // as children; the plain kind adds the world itself.
    void wrap(const vh::Ref<vh::DisplayObjectContainer>& world, bool rendered);

    vh::Ref<vh::DisplayObjectContainer> displ;

private:
    void onDestroyAll(vh::Event& e);
};

}  // namespace varnholt
