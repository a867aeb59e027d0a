#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "game/display/VOs/BoundsValueVO.h"
#include "game/display/advanced/CamObstacle.h"
#include "game/display/advanced/EnvironementDisplay.h"
#include "game/display/framer/DelayedTask.h"
#include "game/display/framer/FrameTask.h"
#include "platform/core/Event.h"
#include "platform/display/Sprite.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "platform/tween/FrameTimeline.h"

namespace varnholt {

// The camera: the container that holds the game world as environment displays (one main
// display and any number of background displays, layered by their layer levels) and moves
// it on screen. A run registers its layer stack as the main display, shakes the view and
// drops the world when the run is cleared (purge).
//
// The follow facility (following an object with a dead zone, ease-out, inertia, speed and
// acceleration limits, world bounds, obstacles, parallax, depth sorting, zoom and rotation)
// runs as one task of mode "generic" once followElement or containerToSort starts it.
class ExtendedCam : public vh::Sprite {
public:
    static constexpr const char* AT_DESTINATION = "atDestination";

    // The camera, at child index 0 of `root` (the application's display) when one is given.
    // The view is the design size, 800 by 480, centred at (400, 240).
    static vh::Ref<ExtendedCam> create(vh::DisplayObjectContainer* root = nullptr);
    ~ExtendedCam() override;

    // Wraps `sprite` in an environment display and adds it: as the main display (on top,
    // replacing the previous main display) or as a background display (at the back). Not
    // tiled, the world keeps its place and is held as it is; tiled, it is rendered into
    // cells. Returns the new display.
    vh::Ref<EnvironementDisplay> registerEnvironement(const vh::Ref<vh::DisplayObjectContainer>& sprite,
                                                      bool tiled = true, bool main = false);

    // A kick of the view: a quick move to a random side by up to 1.3 times each amplitude
    // (units), then an elastic return, about 14 frames in all. A duration above 5 frames
    // renews the kick every 5 frames (a delayed task of the current mode) with 5 frames less.
    // Draws from the game's generator, in this order: the vertical kick's start and length,
    // the horizontal kick's start and length, the vertical and horizontal boosts, then for
    // each axis its side and its return length.
    void camShake(int duration = 5, double amplitudeY = 5, double amplitudeX = 5);

    // Drops the world at the end of a run: the main display leaves, tiled displays end, the
    // background list and the obstacles are emptied, following stops.
    void purge();

    const vh::Ref<EnvironementDisplay>& environement() const { return nv; }

    void followElement(const vh::Ref<vh::DisplayObject>& object);
    // Limits in tenths: maximum speed, maximum acceleration, ease-out, inertia.
    void setTranslationParams(unsigned maxSpeed = 0, unsigned maxAcceleration = 0, unsigned easeOut = 0,
                              unsigned inertia = 0);
    struct MotionState {
        unsigned vM = 0;
        double mA = 0, iT = 0, eO = 0;
    };
    MotionState rememberState();
    void resetState();
    // Jumps to the followed object without limits, then rebuilds the tiled displays.
    void teleport();
    void setDisplayCenter(double x, double y, double width = 0, double height = 0);
    void setVanishingPoint(double x, double y);
    // All four 0 removes the bounds.
    void setBounds(double xMin = 0, double xMax = 0, double yMin = 0, double yMax = 0);
    void registerCamObstacle(const vh::Ref<CamObstacle>& obstacle);
    void registerCamObstacles(std::vector<vh::Ref<CamObstacle>> obstacles);
    const vh::Ref<vh::DisplayObjectContainer>& containerToSort() const { return _containerToSort; }
    void setContainerToSort(const vh::Ref<vh::DisplayObjectContainer>& container);
    double zoom() const;
    void setZoom(double value);
    // Rotation of the main display about the followed object; refused without a followed
    // object or a main display.
    double cameraRotation() const;
    void setCameraRotation(double degrees);
    // The camera never sends "atDestination", so these wait for nothing.
    void executeWhenAtDestination(std::function<void()> callback);
    void followPath(const std::vector<vh::Point>& path, std::function<void()> callback);

    // Ends the camera: children, main display, pending repeat, follow task and parent.
    void destroy();

    // One follow step (the task's function while following).
    void followStep();
    // Depth-sorts the container to sort (lower on screen in front).
    void depthSort();
    void applyParallax();

    bool readProperty(std::string_view name, double& value) const override;
    bool writeProperty(std::string_view name, double value) override;

    std::string displayType;
    double sX = 0, sY = 0;
    double shakeAmpX = 0, shakeAmpY = 0;
    int shakeTime = 0;
    vh::Ref<vh::FrameTimeline> timeline;
    vh::Ref<DelayedTask> dtShake;

    std::optional<vh::Rectangle> tresholdZone;
    std::vector<vh::Ref<CamObstacle>> cO;
    double cX = 0, cY = 0, bX = 0, bY = 0, vpX = 0, vpY = 0;
    unsigned vM = 0;
    double mA = 0, eO = 0, iT = 0;
    double vX = 0, vY = 0, vT = 0, dT = 0;
    std::optional<BoundsValueVO> bds;
    double zo = 1;
    vh::Ref<FrameTask> fT;
    vh::Ref<vh::DisplayObject> fol;
    std::vector<vh::Ref<EnvironementDisplay>> bg;

private:
    ExtendedCam() = default;
    void onDestroyAll(vh::Event& e);
    void onAtDestination(vh::Event& e);
    void orderLayers();
    void startTask(void (ExtendedCam::*step)());

    vh::Ref<EnvironementDisplay> nv;
    vh::Ref<vh::DisplayObjectContainer> _containerToSort;
    MotionState lastState;
    std::function<void()> callBack;
};

}  // namespace varnholt
