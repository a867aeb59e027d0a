/*
 * Implements the node of the display tree: placement, appearance, bounds, hit tests, event
 * bubbling and properties by name. Setters store a value and call touch(), which takes a fresh
 * version from a file-wide counter and tells the change hook. Matrices and colours are composed by
 * walking the parent links upward, while bounds and hit tests recurse down through childList().
 * Less common state (colour transform, filters, mask links, frame listeners) sits in an Extras
 * block made on first need. The frame listeners recorded there keep the object's entry in
 * FrameListenerRegistry in step with its dispatcher.
 */
#include "platform/display/DisplayObject.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>
#include <utility>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/FrameListenerRegistry.h"

namespace vh {

namespace {
// The next version to hand out, shared by all objects, so no two changes get the same number and a
// later change has the higher one.
std::uint64_t nextDisplayVersion = 1;
DisplayObject::ChangeHook changeHook = nullptr;
constexpr double DEG = std::numbers::pi / 180;

// One ancestor on a bubble path; obj may be used only while life has not expired.
struct BubbleLink {
    DisplayObject* obj;
    std::weak_ptr<const void> life;
};

std::vector<BubbleLink>& bubbleChainBuffer() {
    static std::vector<BubbleLink> buffer;
    return buffer;
}

// Maps an angle into (-180, 180]: 270 becomes -90 and -180 becomes 180. fmod keeps the sign of v,
// hence a correction on either side.
double normalizeDegrees(double v) {
    if (!std::isfinite(v)) return 0;
    v = std::fmod(v, 360.0);
    if (v > 180) v -= 360;
    if (v <= -180) v += 360;
    return v;
}
}  // namespace

const ColorTransform DisplayObject::IDENTITY_COLOR{};
const FilterList DisplayObject::NO_FILTERS{};
const Ref<DisplayObject> DisplayObject::NO_MASK{};

DisplayObject::DisplayObject() : displayVersion_(nextDisplayVersion++) {}

DisplayObject::~DisplayObject() {
    if (!extras_) return;
    // The registry was given a raw pointer to this object, so the entry must go before the object
    // does.
    if (extras_->inFrameListenerRegistry) FrameListenerRegistry::leave(this);
    // The mask may outlive this object through other owners, and its back link is raw. Its side
    // block exists because setMask() made it.
    if (extras_->mask) extras_->mask->extras_->maskOf = nullptr;
}

// For writers. Readers test extras_ instead, so that merely looking does not allocate the block.
DisplayObject::Extras& DisplayObject::extras() {
    if (!extras_) extras_ = std::make_unique<Extras>();
    return *extras_;
}

void DisplayObject::touch() {
    displayVersion_ = nextDisplayVersion++;
    if (changeMark_ && changeHook) changeHook(changeMark_);
}

std::uint64_t DisplayObject::latestDisplayVersion() { return nextDisplayVersion; }

// Returns the previous hook, so that a caller can put it back.
DisplayObject::ChangeHook DisplayObject::setChangeHook(ChangeHook hook) { return std::exchange(changeHook, hook); }

// Tells the hook of the new parent but leaves the object's own version as it is. The link is set
// first, so the hook already sees it.
void DisplayObject::setParentLink(DisplayObjectContainer* parent) {
    parent_ = parent;
    if (changeMark_ && changeHook) changeHook(changeMark_);
}

// --- placement -------------------------------------------------------------------------

void DisplayObject::setX(double v) {
    // NaN and infinities are ignored and the old value stays; stored, they would spread into the
    // matrix of every descendant.
    if (!std::isfinite(v)) return;
    x_ = v;
    touch();
}

void DisplayObject::setY(double v) {
    if (!std::isfinite(v)) return;
    y_ = v;
    touch();
}

void DisplayObject::setScaleX(double v) {
    if (!std::isfinite(v)) return;
    scaleX_ = v;
    touch();
}

void DisplayObject::setScaleY(double v) {
    if (!std::isfinite(v)) return;
    scaleY_ = v;
    touch();
}

void DisplayObject::setRotation(double degrees) {
    // A non-finite angle is not ignored as in the setters above: it turns the object to 0.
    rotation_ = normalizeDegrees(degrees);
    turned();
    touch();
}

// Recomputes the cached cosine and sine; it must follow every assignment to rotation_.
void DisplayObject::turned() {
    cos_ = std::cos(rotation_ * DEG);
    sin_ = std::sin(rotation_ * DEG);
}

// Splits the matrix into a position, two scales and one rotation, so any skew is lost. A mirroring
// matrix (negative determinant) gets a negative scaleY: a = -1, d = 1, b = c = 0 gives scaleX 1,
// scaleY -1 and rotation 180, which is the same mapping.
void DisplayObject::setTransformMatrix(const Matrix& m) {
    double sx = std::hypot(m.a, m.b);
    double sy = std::hypot(m.c, m.d);
    if (m.determinant() < 0) sy = -sy;
    // With an x scale of 0 the x axis has no direction left, so the angle is taken from the y
    // axis, which a rotation maps to (-sin, cos).
    double rot = sx != 0 ? std::atan2(m.b, m.a) : std::atan2(-m.c, m.d);
    x_ = std::isfinite(m.tx) ? m.tx : 0;
    y_ = std::isfinite(m.ty) ? m.ty : 0;
    scaleX_ = std::isfinite(sx) ? sx : 1;
    scaleY_ = std::isfinite(sy) ? sy : 1;
    rotation_ = normalizeDegrees(rot / DEG);
    turned();
    touch();
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m;
    // Each parent's matrix is appended after the child's, up to and including the root's own.
    for (const DisplayObject* o = this; o; o = o->parent_) m.concat(o->contentMatrix());
    return m;
}

// Moves the corner of the clip rectangle to the object's origin: with a clip at (30, 10), the
// content point (30, 10) lands on (0, 0).
Matrix DisplayObject::scrollShift() const {
    if (!clipRect_) return Matrix();
    return Matrix(1, 0, 0, 1, -clipRect_->x, -clipRect_->y);
}

// Measured in the parent's coordinates with strokes included, so scale and rotation count.
double DisplayObject::width() const {
    Rectangle r;
    bool any = false;
    collectBounds(contentMatrix(), true, r, any);
    return any ? r.width : 0;
}

double DisplayObject::height() const {
    Rectangle r;
    bool any = false;
    collectBounds(contentMatrix(), true, r, any);
    return any ? r.height : 0;
}

void DisplayObject::setWidth(double v) {
    if (!std::isfinite(v)) return;
    Rectangle r;
    bool any = false;
    // Measured with scrollShift() alone, which leaves scale and rotation out: content 50 wide set
    // to 100 gets a scale of 2, or -2 if it was mirrored before.
    collectBounds(scrollShift(), true, r, any);
    // Content without a width cannot be scaled to one, and the division below would give an
    // infinity or NaN.
    if (!any || r.width <= 0) return;
    double s = v / r.width;
    setScaleX(scaleX_ < 0 ? -s : s);
}

void DisplayObject::setHeight(double v) {
    if (!std::isfinite(v)) return;
    Rectangle r;
    bool any = false;
    collectBounds(scrollShift(), true, r, any);
    if (!any || r.height <= 0) return;
    double s = v / r.height;
    setScaleY(scaleY_ < 0 ? -s : s);
}

// --- appearance ------------------------------------------------------------------------

void DisplayObject::setAlpha(double v) {
    // std::clamp would let NaN through, as every comparison with it is false; infinities end up at
    // 0 or 1.
    if (std::isnan(v)) return;
    alpha_ = std::clamp(v, 0.0, 1.0);
    touch();
}

void DisplayObject::setVisible(bool v) {
    visible_ = v;
    touch();
}

void DisplayObject::setColorTransform(const ColorTransform& ct) {
    // An identity on an object without one changes nothing it holds.
    if (extras_ || !(ct == IDENTITY_COLOR)) extras().colorTransform = ct;
    touch();
}

// Folds alpha_ into the alpha multiplier at each level: identity transforms with alpha 0.5 on both
// parent and child give 0.25.
ColorTransform DisplayObject::concatenatedColorTransform() const {
    ColorTransform own = colorTransform();
    own.alphaMultiplier *= alpha_;
    if (!parent_) return own;
    ColorTransform ct = parent_->concatenatedColorTransform();
    ct.concat(own);
    return ct;
}

void DisplayObject::setFilters(FilterList filters) {
    // Null entries are dropped here, so users of the list need not check for them.
    filters.erase(std::remove(filters.begin(), filters.end(), nullptr), filters.end());
    if (extras_ || !filters.empty()) extras().filters = std::move(filters);
    touch();
}

// Keeps two links in step: the masked object owns its mask, and the mask points back through a raw
// maskOf. Old links are cut on both sides before the new pair is set.
void DisplayObject::setMask(Ref<DisplayObject> mask) {
    // An object that owned itself as its mask would never be freed.
    if (mask.get() == this) return;
    // Clearing a mask that was never set must not make a side block.
    if (!mask && !extras_) {
        touch();
        return;
    }
    Extras& own = extras();
    if (own.mask) own.mask->extras_->maskOf = nullptr;
    // One mask masks one object.
    if (mask && mask->extras_ && mask->extras_->maskOf) mask->extras_->maskOf->extras_->mask = nullptr;
    own.mask = std::move(mask);
    // extras() makes the mask's side block, which the destructor and later calls rely on when they
    // clear maskOf.
    if (own.mask) own.mask->extras().maskOf = this;
    touch();
}

void DisplayObject::setClipRect(std::optional<Rectangle> r) {
    clipRect_ = r;
    touch();
}

// --- tree ------------------------------------------------------------------------------

DisplayObject* DisplayObject::root() {
    DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

// Only stores the pointer down the subtree and sends no event, so no listener can change a child
// list under the loop.
void DisplayObject::setStageRecursive(Stage* s) {
    stage_ = s;
    if (const auto* kids = childList())
        for (const auto& c : *kids) c->setStageRecursive(s);
}

// --- geometry --------------------------------------------------------------------------

void DisplayObject::includeBounds(const Rectangle& local, const Matrix& m, Rectangle& out, bool& any) {
    // any tells whether out already holds a box. The first box replaces out, since a union with a
    // default rectangle would pull in the origin. Boxes spanning 10..20 and 30..40 across give
    // left 10 and width 30.
    Rectangle r = m.transformRect(local);
    if (!any) {
        out = r;
        any = true;
        return;
    }
    double l = std::min(out.left(), r.left()), t = std::min(out.top(), r.top());
    double rr = std::max(out.right(), r.right()), b = std::max(out.bottom(), r.bottom());
    out = {l, t, rr - l, b - t};
}

// m leads from this object's coordinates to those of out. Each piece of content is transformed
// before the union, which gives a tighter box than turning a finished one. Visibility is not
// looked at, so hidden children count too.
void DisplayObject::collectBounds(const Matrix& m, bool withStrokes, Rectangle& out, bool& any) const {
    if (clipRect_) {
        // The window of a scrolled object is what it shows, whatever its content.
        includeBounds(*clipRect_, m, out, any);
        return;
    }
    addContentBounds(m, withStrokes, out, any);
    if (const auto* kids = childList())
        for (const auto& c : *kids) c->collectBounds(Matrix::multiply(c->contentMatrix(), m), withStrokes, out, any);
}

// Goes by way of the root: up through this object's parents, then down through the target's
// inverse. A null target gives the bounds in the coordinates outside the root.
void DisplayObject::boundsIn(const DisplayObject* target, bool withStrokes, Rectangle& out, bool& any) const {
    Matrix toTarget;
    if (target != this) {
        toTarget = concatenatedMatrix();
        if (target) toTarget.concat(target->concatenatedMatrix().inverted());
    }
    collectBounds(toTarget, withStrokes, out, any);
    if (!any) {
        // Nothing to show: a box of size 0 where this object's origin lies in the target.
        Point o = toTarget.transformPoint({0, 0});
        out = {o.x, o.y, 0, 0};
    }
}

Rectangle DisplayObject::getBounds(const DisplayObject* target) const {
    Rectangle r;
    bool any = false;
    boundsIn(target, true, r, any);
    return r;
}

Rectangle DisplayObject::getRect(const DisplayObject* target) const {
    Rectangle r;
    bool any = false;
    // Unlike getBounds(), leaves strokes out.
    boundsIn(target, false, r, any);
    return r;
}

Point DisplayObject::localToStage(const Point& p) const {
    return concatenatedMatrix().transformPoint(p);
}

Point DisplayObject::stageToLocal(const Point& p) const {
    return concatenatedMatrix().inverted().transformPoint(p);
}

// Compares upright boxes in common coordinates, so two rotated objects can overlap here without
// their shapes touching.
bool DisplayObject::overlaps(const DisplayObject& other) const {
    return getBounds(nullptr).intersects(other.getBounds(nullptr));
}

bool DisplayObject::hitsPoint(double x, double y, bool shapeFlag) const {
    if (!shapeFlag) {
        Rectangle b = getBounds(nullptr);
        // All four edges count as inside. The size check keeps an empty object, whose box is a
        // single point, from being hit at its origin.
        return x >= b.left() && x <= b.right() && y >= b.top() && y <= b.bottom() && (b.width > 0 || b.height > 0);
    }
    return hitTestShapeAt(concatenatedMatrix(), {x, y});
}

bool DisplayObject::hitTestShapeAt(const Matrix& toGlobal, const Point& global) const {
    // A degenerate transform (a scale of 0) leaves this object and its children no area.
    auto local = toGlobal.inverseTransformPoint(global);
    if (!local) return false;
    // Content and children outside the clip window are not shown, so they cannot be hit there.
    if (clipRect_ && !clipRect_->contains(local->x, local->y)) return false;
    if (hitTestContent(local->x, local->y)) return true;
    // The untransformed global point is passed down, since each child inverts its whole matrix
    // itself.
    if (const auto* kids = childList())
        for (const auto& c : *kids)
            if (c->hitTestShapeAt(Matrix::multiply(c->contentMatrix(), toGlobal), global)) return true;
    return false;
}

// --- events ----------------------------------------------------------------------------

bool DisplayObject::dispatchEvent(Event& event) {
    // Without bubbling or without a parent there is no path to build.
    if (!event.bubbles() || !parent_) return EventDispatcher::dispatchEvent(event);
    // The chain is fixed when the dispatch begins, as the listener lists are: an object moved
    // by a listener still gets the event where it stood.
    // The chains of nested dispatches stack up in one shared buffer, so a warm dispatch
    // allocates nothing; entries are read by index because a nested dispatch may grow it.
    auto& chain = bubbleChainBuffer();
    const std::size_t base = chain.size();
    for (DisplayObject* o = parent_; o; o = o->parent_) chain.push_back({o, o->lifeline()});
    // Fixed before any listener runs: a nested dispatch pushes its entries from here on and cuts
    // the buffer back to this size when it ends.
    const std::size_t end = chain.size();
    // Cuts the buffer back on every way out, exceptions included, so an outer dispatch finds its
    // own entries as it left them.
    struct Unwind {
        std::vector<BubbleLink>& chain;
        std::size_t base;
        ~Unwind() { chain.resize(base); }
    } unwind{chain, base};
    beginDispatch(event, this);
    // An object destroyed by a listener may have owned the event itself: once that happens
    // the event is not read again and the dispatch ends as not prevented.
    if (!notifyListeners(event)) return true;
    setPhase(event, EventPhase::bubbling);
    for (std::size_t i = base; i < end; ++i) {
        // Tested before the first ancestor as well, so a listener on the target itself can keep
        // the event from bubbling at all.
        if (event.propagationStopped()) break;
        if (chain[i].life.expired()) continue;
        DisplayObject* ancestor = chain[i].obj;
        if (!ancestor->notifyListeners(event)) return true;
    }
    return !event.isDefaultPrevented();
}

ListenerId DisplayObject::addEventListener(std::string_view type, std::function<void(Event&)> fn, int priority) {
    return addEventListener(type, nullptr, std::move(fn), priority, false);
}

ListenerId DisplayObject::addEventListener(std::string_view type, const Object* owner,
                                           std::function<void(Event&)> fn, int priority, bool useWeakReference) {
    ListenerId id = EventDispatcher::addEventListener(type, owner, std::move(fn), priority, useWeakReference);
    if (type == DisplayEvents::FRAME) trackFrameListener(id, priority, owner, nullptr);
    return id;
}

void DisplayObject::removeListener(ListenerId id) {
    // The dispatcher goes first, because the sync that follows asks hasEventListener() and must
    // find the listener gone.
    EventDispatcher::removeListener(id);
    untrackFrameListener(nullptr, nullptr, id);
}

void DisplayObject::removeListenersOf(const Object* owner) {
    EventDispatcher::removeListenersOf(owner);
    // A null owner would match every tracked listener that has none, hence the check.
    if (owner) untrackFrameListener(owner, nullptr, 0);
}

void DisplayObject::removeAllListeners() {
    EventDispatcher::removeAllListeners();
    if (!extras_) return;
    extras_->frameListeners.clear();
    syncFrameListenerRegistration();
}

void DisplayObject::trackFrameListener(ListenerId id, int priority, const Object* owner, const TrackedKey* key) {
    auto& tracked = extras().frameListeners;
    for (const TrackedListener& t : tracked)
        if (t.id == id) return;  // the same listener again keeps its first place
    // An empty weak pointer also reads as expired, so life means something only together with a
    // non-null owner; the checks below test both.
    TrackedListener t{id, priority, owner, owner ? owner->lifeline() : std::weak_ptr<const void>(), {}};
    if (key) t.key = *key;
    tracked.push_back(std::move(t));
    syncFrameListenerRegistration();
}

// Matches by id when it is not 0, otherwise by owner and, if given, key. Without a match the
// registry is left alone.
void DisplayObject::untrackFrameListener(const Object* owner, const TrackedKey* key, ListenerId id) {
    if (!extras_) return;
    auto match = [&](const TrackedListener& t) {
        if (id) return t.id == id;
        return t.owner == owner && (!key || t.key == *key);
    };
    auto& tracked = extras_->frameListeners;
    auto it = std::remove_if(tracked.begin(), tracked.end(), match);
    if (it == tracked.end()) return;
    tracked.erase(it, tracked.end());
    syncFrameListenerRegistration();
}

void DisplayObject::syncFrameListenerRegistration() {
    // Only called with the side block made (by tracking or untracking a listener).
    Extras& own = *extras_;
    // Listeners whose owner died are gone from the dispatcher too.
    std::erase_if(own.frameListeners, [](const TrackedListener& t) { return t.owner && t.life.expired(); });
    // The tracked list and the dispatcher must agree before the object counts as listening.
    bool listening = !own.frameListeners.empty() && hasEventListener(DisplayEvents::FRAME);
    if (listening && !own.inFrameListenerRegistry) {
        FrameListenerRegistry::enter(this, frameListenerPriority());
        own.inFrameListenerRegistry = true;
    } else if (listening) {
        // A listener added or removed may have changed the highest priority.
        FrameListenerRegistry::update(this, frameListenerPriority());
    } else if (own.inFrameListenerRegistry) {
        FrameListenerRegistry::leave(this);
        own.inFrameListenerRegistry = false;
    }
}

// The highest priority among listeners whose owners live, or 0 without any. Starting from INT_MIN
// lets a negative one stand: a single listener at -5 gives -5.
int DisplayObject::frameListenerPriority() const {
    if (!extras_) return 0;
    int best = INT_MIN;
    for (const TrackedListener& t : extras_->frameListeners)
        if (!(t.owner && t.life.expired())) best = std::max(best, t.priority);
    return best == INT_MIN ? 0 : best;
}

// --- PropertyHost ----------------------------------------------------------------------

bool DisplayObject::readProperty(std::string_view n, double& v) const {
    // "scale" reads scaleX alone, though writing it sets both axes: scales of 2 and 3 read as 2.
    if (n == "x") v = x_;
    else if (n == "y") v = y_;
    else if (n == "alpha") v = alpha_;
    else if (n == "scaleX" || n == "scale") v = scaleX_;
    else if (n == "scaleY") v = scaleY_;
    else if (n == "rotation") v = rotation_;
    else if (n == "width") v = width();
    else if (n == "height") v = height();
    else if (n == "visible") v = visible_ ? 1 : 0;
    else return false;
    return true;
}

// The result tells only whether the name is known: writing NaN to "x" changes nothing and still
// returns true.
bool DisplayObject::writeProperty(std::string_view n, double v) {
    if (n == "x") setX(v);
    else if (n == "y") setY(v);
    else if (n == "alpha") setAlpha(v);
    else if (n == "scaleX") setScaleX(v);
    else if (n == "scaleY") setScaleY(v);
    else if (n == "scale") {
        setScaleX(v);
        setScaleY(v);
    } else if (n == "rotation") setRotation(v);
    else if (n == "width") setWidth(v);
    else if (n == "height") setHeight(v);
    else if (n == "visible") setVisible(v != 0);
    else return false;
    return true;
}

}  // namespace vh
