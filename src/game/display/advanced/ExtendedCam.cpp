/*
 * Moves the world instead of a viewpoint: each step shifts the main display nv so that the
 * followed object nears the display centre, then places the backgrounds to match. A frame task
 * drives followStep(), which works out the move, limits and smooths it, clamps it to the bounds,
 * lets obstacles correct it, sorts depths, adds the shake and ends with the parallax. That order
 * matters, since each stage starts from the position the one before it left. Zoom and rotation are
 * written straight to the displays.
 */
#include "game/display/advanced/ExtendedCam.h"

#include <algorithm>
#include <cmath>

#include "game/BusEvents.h"
#include "game/EvntMed.h"
#include "game/display/Misuse.h"
#include "game/display/advanced/ClipBasedRenderDisplay.h"
#include "game/display/advanced/GraphismLayer.h"
#include "game/display/advanced/TiledRenderDisplay.h"
#include "game/display/avatarizer/Avatar.h"
#include "game/display/avatarizer/ChangeDepthEvent.h"
#include "game/display/framer/FrameMaster.h"
#include "platform/core/Rng.h"
#include "platform/display/Stage.h"
#include "platform/timeline/TimelineClip.h"
#include "platform/tween/Easing.h"
#include "platform/tween/FrameTweens.h"

namespace varnholt {

namespace {
constexpr unsigned FOLLOW_PRIORITY = 10000000;
// A shake renews itself every this many frames while its duration lasts.
constexpr int SHAKE_RENEWAL = 5;
constexpr double SHAKE_RETURN_FRAMES = 10;

bool isAvatar(const vh::DisplayObject* o) { return dynamic_cast<const Avatar*>(o) != nullptr; }
}  // namespace

vh::Ref<ExtendedCam> ExtendedCam::create(vh::DisplayObjectContainer* root) {
    vh::Ref<ExtendedCam> cam(new ExtendedCam());
    if (root) root->addChildAt(cam, 0);
    cam->setDisplayCenter(vh::Stage::STAGE_WIDTH / 2.0, vh::Stage::STAGE_HEIGHT / 2.0);
    TiledRenderDisplay::stageWidth = vh::Stage::STAGE_WIDTH;
    TiledRenderDisplay::stageHeight = vh::Stage::STAGE_HEIGHT;
    cam->fT = FrameTask::create([c = cam.get()] { c->followStep(); }, false, FOLLOW_PRIORITY, 1, 0,
                                FrameMaster::GENERIC);
    EvntMed::inst().addEventListener(BusEvents::DESTROY_ALL, cam.get(), &ExtendedCam::onDestroyAll);
    return cam;
}

// The frame task's callback holds a bare pointer to the camera, so the task must be switched off
// before the camera goes.
ExtendedCam::~ExtendedCam() {
    if (fT) fT->setEnabled(false);
    if (dtShake) dtShake->setEnabled(false);
}

vh::Ref<EnvironementDisplay> ExtendedCam::registerEnvironement(const vh::Ref<vh::DisplayObjectContainer>& sprite,
                                                               bool tiled, bool main) {
    // There is one main display at a time; a new one takes the old one off the camera first.
    if (main && nv) {
        removeChild(nv.get());
        nv.reset();
    }
    vh::Ref<EnvironementDisplay> display;
    if (tiled) {
        if (displayType == "tiled") {
            display = TiledRenderDisplay::create(sprite);
        } else {
            // Any display type other than "tiled" puts a clip-based display between the sprite and
            // the tiles, so repeated symbols are shared before tiling.
            display = TiledRenderDisplay::create(ClipBasedRenderDisplay::create(sprite));
        }
    } else {
        if (sprite) {
            // The limits must be read before create(), which removes the bounds child from the
            // sprite.
            if (auto b = sprite->getChildByName("bounds")) {
                vh::Rectangle r = b->getBounds(sprite.get());
                setBounds(r.left(), r.right(), r.top(), r.bottom());
            }
        }
        display = EnvironementDisplay::create(sprite);
    }
    if (auto layer = std::dynamic_pointer_cast<GraphismLayer>(sprite)) {
        display->movePercent = layer->percentMove;
        display->layerLevel = layer->layerLevel;
    } else {
        display->layerLevel = 0;
    }
    if (main) {
        addChild(display);
        nv = display;
    } else {
        if (sprite) {
            sprite->setX(0);
            sprite->setY(0);
        }
        bg.push_back(display);
        addChildAt(display, 0);
    }
    orderLayers();
    return display;
}

// Sorts the backgrounds and the drawn children by layer level, lowest at the bottom. The sort is
// stable, so a new background, added at index 0, stays below a main display of the same level.
// Children that are not environment displays end up above the sorted ones.
void ExtendedCam::orderLayers() {
    std::stable_sort(bg.begin(), bg.end(), [](const auto& a, const auto& b) { return a->layerLevel < b->layerLevel; });
    std::vector<vh::Ref<EnvironementDisplay>> displays;
    for (const auto& child : children()) {
        if (auto d = std::dynamic_pointer_cast<EnvironementDisplay>(child)) displays.push_back(d);
    }
    std::stable_sort(displays.begin(), displays.end(),
                     [](const auto& a, const auto& b) { return a->layerLevel < b->layerLevel; });
    for (std::size_t i = 0; i < displays.size(); ++i) setChildIndex(displays[i].get(), int(i));
}

void ExtendedCam::camShake(int duration, double amplitudeY, double amplitudeX) {
    if (timeline) timeline->pause();
    sX = sY = 0;

    const double tY = 1 + vh::Rng::next();
    const double dY = 1 + vh::Rng::next();
    const double tX = 1 + vh::Rng::next();
    const double dX = 1 + vh::Rng::next();
    // The plain amplitudes are kept, not the randomised aX and aY, so the renewals do not build on
    // one another's random gain.
    shakeAmpX = amplitudeX;
    shakeAmpY = amplitudeY;
    const double aY = amplitudeY * (1 + 0.3 * vh::Rng::next());
    const double aX = amplitudeX * (1 + 0.3 * vh::Rng::next());

    auto host = std::static_pointer_cast<vh::PropertyHost>(std::static_pointer_cast<ExtendedCam>(self()));
    auto opts = [](vh::Ease ease) { return vh::FrameTweenOptions().mode(FrameMaster::GENERIC).ease(ease); };
    const double kickY = vh::Rng::next() < 0.5 ? -aY : aY;
    const double backY = SHAKE_RETURN_FRAMES + 0.3 * vh::Rng::next();
    const double kickX = vh::Rng::next() < 0.5 ? -aX : aX;
    const double backX = SHAKE_RETURN_FRAMES + 0.3 * vh::Rng::next();

    // The callbacks hold a weak reference, so they do not keep the camera alive and do nothing
    // once it is gone.
    vh::WeakRef<DisplayObject> weakSelf = weak_from_this();
    timeline = vh::FrameTweens::timeline(vh::FrameTweenOptions().onChange([weakSelf] {
        auto me = std::static_pointer_cast<ExtendedCam>(weakSelf.lock());
        if (me && me->nv) {
            me->nv->setX(me->sX);
            me->nv->setY(me->sY);
        }
    }));
    timeline->addTween(tY, vh::FrameTweens::to(host, dY, {{"sY", kickY}}, opts(vh::Easing::quartOut)));
    timeline->addTween(tY + dY, vh::FrameTweens::to(host, backY, {{"sY", 0}}, opts(vh::Easing::elasticOut)));
    timeline->addTween(tX, vh::FrameTweens::to(host, dX, {{"sX", kickX}}, opts(vh::Easing::quartOut)));
    timeline->addTween(tX + dX, vh::FrameTweens::to(host, backX, {{"sX", 0}, {"sY", 0}}, opts(vh::Easing::elasticOut)));

    // A duration of 12 leaves 7 and renews, then leaves 2 and renews, then leaves -3 and stops:
    // three kicks, five frames apart.
    shakeTime = duration - SHAKE_RENEWAL;
    if (shakeTime > 0) {
        dtShake = DelayedTask::create(
            [weakSelf] {
                if (auto me = std::static_pointer_cast<ExtendedCam>(weakSelf.lock())) {
                    me->camShake(me->shakeTime, me->shakeAmpY, me->shakeAmpX);
                }
            },
            SHAKE_RENEWAL);
    }
}

// The shake tweens reach the offsets by these names, so the names here, in writeProperty() and in
// camShake() must stay the same.
bool ExtendedCam::readProperty(std::string_view name, double& value) const {
    if (name == "sX") { value = sX; return true; }
    if (name == "sY") { value = sY; return true; }
    return Sprite::readProperty(name, value);
}

bool ExtendedCam::writeProperty(std::string_view name, double value) {
    if (name == "sX") { sX = value; return true; }
    if (name == "sY") { sY = value; return true; }
    return Sprite::writeProperty(name, value);
}

void ExtendedCam::purge() {
    if (nv) {
        if (auto* p = nv->parent()) p->removeChild(nv.get());
        nv.reset();
    }
    TiledRenderDisplay::destroyAll();
    bg.clear();
    cO.clear();
    // The task is switched off but kept, so followElement() can start it again after a purge.
    if (fT) fT->setEnabled(false);
}

// The task has a single step, so starting one replaces the other: either the full follow step or
// the depth sort alone.
void ExtendedCam::startTask(void (ExtendedCam::*step)()) {
    fT->ts = [this, step] { (this->*step)(); };
    fT->setEnabled(true);
}

void ExtendedCam::followElement(const vh::Ref<vh::DisplayObject>& object) {
    if (!object) return;
    if (!fT->enabled()) startTask(&ExtendedCam::followStep);
    fol = object;
}

void ExtendedCam::setTranslationParams(unsigned maxSpeed, unsigned maxAcceleration, unsigned easeOut,
                                       unsigned inertia) {
    // The parameters are given in tenths, but the speed is divided as a whole number: 25 gives a
    // speed of 2 and an acceleration of 2.5. A speed below 10 becomes 0, which means no limit.
    vM = maxSpeed / 10;
    mA = maxAcceleration / 10.0;
    eO = easeOut / 10.0;
    iT = inertia / 10.0;
}

ExtendedCam::MotionState ExtendedCam::rememberState() {
    lastState = {vM, mA, iT, eO};
    return lastState;
}

void ExtendedCam::resetState() {
    vM = lastState.vM;
    mA = lastState.mA;
    iT = lastState.iT;
    eO = lastState.eO;
}

// Takes one follow step under the default parameters, then puts the current ones back. It uses the
// single lastState slot, so a state saved earlier with rememberState() is replaced.
void ExtendedCam::teleport() {
    rememberState();
    setTranslationParams();
    followStep();
    resetState();
    TiledRenderDisplay::teleport();
}

void ExtendedCam::setDisplayCenter(double x, double y, double width, double height) {
    cX = x;
    cY = y;
    // The vanishing point follows the centre only while it is still 0, so later calls leave a
    // chosen one alone. A missing size is twice the centre: x 400 gives a view 800 wide.
    if (vpX == 0) vpX = x;
    if (vpY == 0) vpY = y;
    bX = width != 0 ? width : 2 * x;
    bY = height != 0 ? height : 2 * y;
}

void ExtendedCam::setVanishingPoint(double x, double y) {
    vpX = x;
    vpY = y;
}

void ExtendedCam::setBounds(double xMin, double xMax, double yMin, double yMax) {
    // Four zeros mean no limits at all, not an empty area.
    if (xMin == 0 && xMax == 0 && yMin == 0 && yMax == 0) {
        bds.reset();
    } else {
        bds = BoundsValueVO(xMin, xMax, yMin, yMax);
    }
}

void ExtendedCam::registerCamObstacle(const vh::Ref<CamObstacle>& obstacle) { cO.push_back(obstacle); }

void ExtendedCam::registerCamObstacles(std::vector<vh::Ref<CamObstacle>> obstacles) { cO = std::move(obstacles); }

void ExtendedCam::setContainerToSort(const vh::Ref<vh::DisplayObjectContainer>& container) {
    _containerToSort = container;
    // followStep() returns at once without a followed object, so the sort gets the task to itself
    // here; otherwise followStep() calls it.
    if (!fol) startTask(&ExtendedCam::depthSort);
}

double ExtendedCam::zoom() const { return nv ? nv->scaleX() : zo; }

void ExtendedCam::setZoom(double value) {
    zo = value;
    if (nv) {
        nv->setScaleX(value);
        nv->setScaleY(value);
    }
    for (auto& d : bg) {
        d->setScaleX(value);
        d->setScaleY(value);
    }
}

double ExtendedCam::cameraRotation() const { return nv ? nv->rotation() : 0; }

void ExtendedCam::setCameraRotation(double degrees) {
    if (!fol || !nv) {
        reportMisuse("ExtendedCam rotation needs a followed object and a main display");
        return;
    }
    nv->setRotation(degrees);
    // Turning the display moves the followed object on the stage, so the display is shifted to
    // bring it back to the centre: an object now at 500 with the centre at 400 moves the display
    // by -100.
    vh::Point p = nv->localToStage({fol->x(), fol->y()});
    nv->setX(nv->x() + cX - p.x);
    nv->setY(nv->y() + cY - p.y);
    for (auto& d : bg) d->setRotation(degrees);
    applyParallax();
}

void ExtendedCam::executeWhenAtDestination(std::function<void()> callback) {
    callBack = std::move(callback);
    addEventListener(AT_DESTINATION, this, &ExtendedCam::onAtDestination);
}

void ExtendedCam::onAtDestination(vh::Event&) {
    // Listener and callback are both taken down before the call, so the callback may itself ask
    // for the next arrival.
    removeEventListener(AT_DESTINATION, this, &ExtendedCam::onAtDestination);
    if (auto cb = std::move(callBack)) cb();
}

void ExtendedCam::followPath(const std::vector<vh::Point>&, std::function<void()>) {
    addEventListener(AT_DESTINATION, [](vh::Event&) {});
}

void ExtendedCam::followStep() {
    if (!nv || !fol) return;
    vh::Point p = nv->localToStage({fol->x(), fol->y()});
    // These hold the movement the previous step really made, after clamping and obstacles; the
    // acceleration limit and the inertia build on them.
    const double lastX = vX, lastY = vY, lastT = vT;
    const double startX = nv->x(), startY = nv->y();

    double mx, my;
    // Inside the zone the camera rests; outside, it moves just enough to bring the object to the
    // edge. With the centre at 400 and a zone 200 wide, an object at 530 gives a move of -30.
    if (tresholdZone) {
        const double hw = tresholdZone->width / 2, hh = tresholdZone->height / 2;
        mx = my = 0;
        if (p.x - cX > hw) mx = cX + hw - p.x;
        else if (p.x - cX < -hw) mx = cX - hw - p.x;
        if (p.y - cY > hh) my = cY + hh - p.y;
        else if (p.y - cY < -hh) my = cY - hh - p.y;
    } else {
        mx = cX - p.x;
        my = cY - p.y;
    }
    // Easing covers part of the gap per step: 1 halves it, 3 leaves three quarters for later
    // steps.
    if (eO != 0) {
        mx /= eO + 1;
        my /= eO + 1;
    }
    // The limits cut the length of the move and keep its direction. From rest, with an
    // acceleration of 2 and a speed of 5, a far target gives steps of 2, 4 and 5.
    if (mA != 0 || vM != 0) {
        const double d = std::hypot(mx, my);
        const double a = std::atan2(my, mx);
        double len = d;
        if (mA != 0) len = std::min(len, lastT + mA);
        if (vM != 0) len = std::min(len, double(vM));
        vT = len;
        dT = d;
        mx = std::cos(a) * len;
        my = std::sin(a) * len;
    } else {
        vT = dT = 0;
    }
    // A weighted mean with the last movement: at inertia 3, a last move of 8 and a wanted move of
    // 0 still give 6.
    if (iT != 0) {
        mx = (mx + lastX * iT) / (iT + 1);
        my = (my + lastY * iT) / (iT + 1);
    }
    const double z = zoom();
    // The bounds scale with the zoom. With xMin 0, xMax 2000, zoom 1 and a view 800 wide, x stays
    // between -1200 and 0. If the world is narrower than the view, the outer max wins and its
    // right edge meets the view's.
    if (bds) {
        nv->setX(std::max(std::min(bds->xMin * z, nv->x() + mx), -bds->xMax * z + bX));
        nv->setY(std::max(std::min(bds->yMin * z, nv->y() + my), -bds->yMax * z + bY));
    } else {
        nv->setX(nv->x() + mx);
        nv->setY(nv->y() + my);
    }

    const vh::Rectangle view(0, 0, bX, bY);
    for (auto it = cO.rbegin(); it != cO.rend(); ++it) {
        CamObstacle& o = **it;
        if (!o.active) continue;
        vh::Rectangle b = o.getBounds(parent());
        if (!b.intersects(view)) continue;
        vh::Rectangle i = b.intersection(view);
        // The view leaves an obstacle along the shorter side of the overlap: 300 by 40 shifts the
        // display 40 vertically, upwards if the overlap touches the top of the view and downwards
        // if not. This comes after the clamp, so an obstacle can push past the bounds.
        if (i.width > i.height) {
            nv->setY(nv->y() + (i.top() == 0 ? -i.height : i.height));
        } else {
            nv->setX(nv->x() + (i.left() == 0 ? -i.width : i.width));
        }
    }
    if (_containerToSort) depthSort();

    // The speed is taken before the shake is added, so shaking does not feed the next step's
    // inertia and acceleration.
    vX = nv->x() - startX;
    vY = nv->y() - startY;
    vT = std::hypot(vX, vY);

    // NaN compares as different from 0, so it needs its own test.
    if ((sX != 0 && !std::isnan(sX)) || (sY != 0 && !std::isnan(sY))) {
        nv->setX(nv->x() + sX);
        nv->setY(nv->y() + sY);
    } else {
        sX = sY = 0;
    }
    if (!bg.empty()) applyParallax();
}

void ExtendedCam::applyParallax() {
    if (!nv) return;
    for (auto it = bg.rbegin(); it != bg.rend(); ++it) {
        EnvironementDisplay& d = **it;
        if (!d.m) continue;
        // A fixed factor wins over the extents: 0.5 puts the background at -100 when the main
        // display is at -200.
        if (d.movePercent != 0) {
            d.setX(nv->x() * d.movePercent);
            d.setY(nv->y() * d.movePercent);
        } else if (d.xMa != 0 && d.yMa != 0 && nv->xMa != 0 && nv->yMa != 0) {
            // Without a factor, the ratio of the extents sets the pace around the vanishing point.
            // For a main xMa of 2000, a background xMa of 1000, vpX 400 and the main display at
            // -800, x is -400 + 200 = -200. The zero tests above also guard the divisions.
            d.setX(nv->x() / nv->xMa * d.xMa + vpX * (1 - d.xMa / nv->xMa));
            d.setY(nv->y() / nv->yMa * d.yMa + vpY * (1 - d.yMa / nv->yMa));
        }
    }
}

// Orders the children by y, larger y on top, with an insertion sort from the top down. An object
// climbs past avatars and past children with a smaller y; an equal y stops it, so ties keep their
// order. From the bottom, 30, 10, 20 becomes 10, 20, 30.
void ExtendedCam::depthSort() {
    if (!_containerToSort) return;
    vh::DisplayObjectContainer& c = *_containerToSort;
    for (int i = c.numChildren() - 1; i >= 0; --i) {
        // A listener of the depth event may have removed children, so the index is checked again.
        if (i >= c.numChildren()) continue;
        auto o = c.getChildAt(i);
        if (isAvatar(o.get())) continue;
        int j = i + 1;
        while (j < c.numChildren()) {
            auto above = c.getChildAt(j);
            if (!isAvatar(above.get()) && !(above->y() < o->y())) break;
            ++j;
        }
        int t = j - 1;
        const auto* av = i + 1 < c.numChildren() ? dynamic_cast<const Avatar*>(c.getChildAt(i + 1).get()) : nullptr;
        const bool ownAvatarAbove = av && static_cast<const vh::DisplayObject*>(av->myMaster()) == o.get();
        // An object that would only climb over its own avatar stays put, which keeps the avatar
        // directly above it.
        if (t == i || (ownAvatarAbove && t == i + 1)) continue;
        c.setChildIndex(o.get(), t);
        ChangeDepthEvent e(t);
        o->dispatchEvent(e);
    }
}

void ExtendedCam::destroy() {
    // Leaving the parent may drop the last other reference, and the lines after it still use the
    // members.
    auto keep = self();
    if (numChildren() > 0) removeChildren();
    if (nv) {
        if (auto* p = nv->parent()) p->removeChild(nv.get());
        nv.reset();
    }
    if (dtShake) {
        dtShake->setEnabled(false);
        dtShake.reset();
    }
    if (auto* p = parent()) p->removeChild(this);
    if (fT) {
        fT->setEnabled(false);
        fT.reset();
    }
    fol.reset();
}

void ExtendedCam::onDestroyAll(vh::Event&) {
    auto keep = self();
    // purge() empties the lists first, then destroy() drops the task and leaves the parent; keep
    // holds the camera until the listener is off.
    purge();
    destroy();
    EvntMed::inst().removeEventListener(BusEvents::DESTROY_ALL, this, &ExtendedCam::onDestroyAll);
}

}  // namespace varnholt
