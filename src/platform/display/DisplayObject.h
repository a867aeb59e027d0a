#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "platform/core/PropertyHost.h"
#include "platform/core/Ref.h"
#include "platform/display/BitmapFilter.h"
#include "platform/display/DisplayEvents.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace vh {

class DisplayObjectContainer;
class Stage;

// A node of the display tree.
//
// Naming: properties are getter/setter pairs, `x()` / `setX(v)`, throughout the display
// classes (never public fields); geometry values (Point, Rectangle, Matrix, ColorTransform)
// are plain structs with public fields.
//
// Ownership: a container owns its children (Ref); parent() and stage() are raw, non-owning
// pointers, valid while the object is attached. Display objects are made with make<T>() so
// that containers can hold them; an object on the stack works for geometry but cannot be
// added to a container.
//
// Transform: the object's matrix is scale, then rotation (degrees, clockwise on screen since
// y points down), then translation by (x, y). setTransformMatrix decomposes a matrix back
// into those values (a skewed matrix loses its skew).
//
// A clipRect (x, y, w, h) shows the content region (x, y)-(x + w, y + h) at the object's
// origin, clipped to (0, 0, w, h); contentMatrix() includes that shift. A mask object shows
// the object only where the mask's fills are; the mask itself is not drawn and takes no
// pointer.
//
// Listeners of DisplayEvents::FRAME must be added through a display class (this class
// hides EventDispatcher's registration functions to notice them); one added through a plain
// EventDispatcher reference is not reached by the stage's per-frame broadcast.
class DisplayObject : public EventDispatcher,
                      public PropertyHost,
                      public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject();
    ~DisplayObject() override;

    // --- placement -------------------------------------------------------------------
    double x() const { return x_; }
    double y() const { return y_; }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    double rotation() const { return rotation_; }
    void setX(double v);
    void setY(double v);
    void setScaleX(double v);
    void setScaleY(double v);
    // Degrees; kept in (-180, 180].
    void setRotation(double degrees);

    // Width and height of the bounds in the parent's coordinates (the object's own scale and
    // rotation included). Setting one changes scaleX (scaleY) so that the unrotated content
    // gets that size; nothing happens for an object without content.
    virtual double width() const;
    virtual double height() const;
    virtual void setWidth(double v);
    virtual void setHeight(double v);

    // The local-to-parent transform, built from x, y, scale and rotation. Cheap: the
    // rotation's cosine and sine are computed when it is set.
    // Inline: the collision engine works a zone's box out through its owners' matrices on
    // every pass.
    Matrix transformMatrix() const {
        // Matrix::createBox with the rotation's cosine and sine kept from when it was set: the
        // same products, without a sine and a cosine per call.
        return Matrix(scaleX_ * cos_, scaleX_ * sin_, -scaleY_ * sin_, scaleY_ * cos_, x_, y_);
    }
    void setTransformMatrix(const Matrix& m);
    // transformMatrix() followed by the clipRect shift: maps content and children
    // coordinates to the parent's.
    Matrix contentMatrix() const {
        if (!clipRect_) return transformMatrix();
        return Matrix::multiply(scrollShift(), transformMatrix());
    }
    // Maps this object's content coordinates ("local" coordinates: where its drawing and its
    // children are placed) to global coordinates: through every ancestor's transform, the
    // root's included (the stage's is the identity).
    Matrix concatenatedMatrix() const;

    // --- appearance ------------------------------------------------------------------
    double alpha() const { return alpha_; }
    void setAlpha(double v);
    bool visible() const { return visible_; }
    void setVisible(bool v);
    const ColorTransform& colorTransform() const { return extras_ ? extras_->colorTransform : IDENTITY_COLOR; }
    void setColorTransform(const ColorTransform& ct);
    // The object's own transform combined with its ancestors' (what the renderer applies);
    // alpha is folded into the alpha multiplier.
    ColorTransform concatenatedColorTransform() const;
    const FilterList& filters() const { return extras_ ? extras_->filters : NO_FILTERS; }
    void setFilters(FilterList filters);

    const Ref<DisplayObject>& mask() const { return extras_ ? extras_->mask : NO_MASK; }
    // A mask of null removes it; an object cannot mask itself.
    void setMask(Ref<DisplayObject> mask);
    // True while this object is set as some object's mask.
    bool isMask() const { return extras_ && extras_->maskOf; }
    const std::optional<Rectangle>& clipRect() const { return clipRect_; }
    void setClipRect(std::optional<Rectangle> r);

    // Hit zones of the collision engine are invisible in play; the renderer draws them only
    // with its debug option.
    bool hitZone() const { return hitZone_; }
    void setHitZone(bool v) { hitZone_ = v; }

    // Bumped whenever something the renderer shows changes on this object (placement,
    // appearance, content). Values are unique across all objects.
    std::uint64_t displayVersion() const { return displayVersion_; }
    // Above every display version given so far: while it stays the same, no display object
    // anywhere has changed (nor been made).
    static std::uint64_t latestDisplayVersion();

    // Change marks: a subsystem that keeps its own copy of what it reads of some objects
    // (the collision engine keeps its zones' drawing) puts a mark on each, and every change
    // of a marked object (what bumps its display version, or its parent changing) calls the
    // one change hook with the mark, so the copy is known stale without reading the objects
    // again. Mark 0 is none; the hook must not change the display tree.
    using ChangeHook = void (*)(std::uint32_t mark);
    // Returns the hook it replaces.
    static ChangeHook setChangeHook(ChangeHook hook);
    std::uint32_t changeMark() const { return changeMark_; }
    // Starts loading what a walk up the tree reads of this object (placement, parent, clip
    // rectangle, display version), for a caller that knows which objects it walks next.
    void prefetchPlacement() const {
        __builtin_prefetch(&x_);
        __builtin_prefetch(&parent_);
        __builtin_prefetch(&clipRect_);
        __builtin_prefetch(&displayVersion_);
    }
    void setChangeMark(std::uint32_t mark) { changeMark_ = mark; }

    // --- tree ------------------------------------------------------------------------
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    DisplayObjectContainer* parent() const { return parent_; }
    // The stage while the object is on the stage's tree, otherwise null.
    Stage* stage() const { return stage_; }
    // The topmost ancestor (the object itself without a parent).
    DisplayObject* root();
    // Null for objects not made by make<T>().
    Ref<DisplayObject> self() { return weak_from_this().lock(); }

    // --- pointer ---------------------------------------------------------------------
    bool pointerEnabled() const { return pointerEnabled_; }
    void setPointerEnabled(bool v) { pointerEnabled_ = v; }

    // --- geometry --------------------------------------------------------------------
    // Bounds of the object with its descendants (hidden ones and alpha-0 fills included,
    // strokes included) in the coordinates of targetCoordinateSpace; null means
    // global coordinates. An object without content gives an empty rectangle at its origin;
    // a scrolled object (clipRect) gives its window. Cost: linear in the size of the subtree.
    Rectangle getBounds(const DisplayObject* targetCoordinateSpace) const;
    // As getBounds, without strokes.
    Rectangle getRect(const DisplayObject* targetCoordinateSpace) const;
    Point localToStage(const Point& p) const;
    Point stageToLocal(const Point& p) const;
    // Whether the bounding boxes of the two objects, in global coordinates, intersect.
    bool overlaps(const DisplayObject& other) const;
    // (x, y) in global coordinates. shapeFlag false: inside the bounding box; true: inside a
    // fill or a stroke of the object or of a descendant (hidden ones included).
    bool hitsPoint(double x, double y, bool shapeFlag = false) const;

    // --- frame hooks (see Stage::advanceFrame) ---------------------------------------
    // Step 2 of a display frame: timeline clips move their playheads. Containers recurse.
    virtual void advanceTimelines() {}
    // Step 4: frame scripts of the frames entered in step 2. Containers recurse.
    virtual void runFrameScripts() {}

    // Called once by the symbol library after an instance of a drawn symbol is complete
    // (timeline attached, children of its first frame, or its states, in place), so a game
    // class can find its named children. Never called for objects made by code.
    virtual void onSymbolBuilt() {}

    // --- events ----------------------------------------------------------------------
    // A bubbling event goes to this object (atTarget) and then to each ancestor (bubbling),
    // up to the root; stopPropagation ends it after the current object's listeners. A
    // non-bubbling event reaches this object only. Returns false when the default action of
    // a cancelable event was prevented.
    bool dispatchEvent(Event& event) override;

    template <class T, class E>
    ListenerId addEventListener(std::string_view type, T* owner, void (T::*handler)(E&), int priority = 0,
                                bool useWeakReference = false) {
        ListenerId id = EventDispatcher::addEventListener(type, owner, handler, priority, useWeakReference);
        if (type == DisplayEvents::FRAME) {
            TrackedKey key;
            static_assert(sizeof(handler) <= sizeof(key.bytes));
            std::memcpy(key.bytes.data(), &handler, sizeof(handler));
            key.tag = &memberTag<T, E>;
            trackFrameListener(id, priority, static_cast<const Object*>(owner), &key);
        }
        return id;
    }
    ListenerId addEventListener(std::string_view type, std::function<void(Event&)> fn, int priority = 0);
    ListenerId addEventListener(std::string_view type, const Object* owner, std::function<void(Event&)> fn,
                                int priority = 0, bool useWeakReference = false);

    template <class T, class E>
    void removeEventListener(std::string_view type, T* owner, void (T::*handler)(E&)) {
        EventDispatcher::removeEventListener(type, owner, handler);
        if (type == DisplayEvents::FRAME) {
            TrackedKey key;
            std::memcpy(key.bytes.data(), &handler, sizeof(handler));
            key.tag = &memberTag<T, E>;
            untrackFrameListener(static_cast<const Object*>(owner), &key, 0);
        }
    }
    void removeListener(ListenerId id);
    void removeListenersOf(const Object* owner);
    void removeAllListeners();

    // The highest priority among this object's live per-frame listeners (the stage orders
    // its broadcast by it); 0 without any.
    int frameListenerPriority() const;

    // --- PropertyHost ----------------------------------------------------------------
    bool readProperty(std::string_view name, double& value) const override;
    bool writeProperty(std::string_view name, double value) override;

    // --- for the display classes, the stage and the renderer --------------------------
    // The children, bottom first, for containers; null for leaves. Do not keep the pointer
    // across changes of the tree.
    virtual const std::vector<Ref<DisplayObject>>* childList() const { return nullptr; }
    // Adds to `out` the bounds of this object's own content (not its children) under m.
    virtual void addContentBounds(const Matrix& m, bool withStrokes, Rectangle& out, bool& any) const {}
    // Whether (x, y) in content coordinates is in this object's own fills or strokes.
    virtual bool hitTestContent(double x, double y) const { return false; }
    // Whether the object is a pointer target itself; shapes and bitmaps are not, a hit on
    // them goes to their container.
    virtual bool isInteractive() const { return true; }
    // For pointer picking: whether the object has a region that takes the pointer in place of
    // its content and children (a button's hit state, a sprite's hit area), and whether a
    // point in global coordinates is in it.
    virtual bool hasPointerRegion() const { return false; }
    virtual bool hitsPointerRegion(const Point& global) const { return false; }
    // Called by the stage when the pointer starts or stops hovering the object, or pressing
    // on it.
    virtual void pointerStateChanged(bool over, bool down) {}
    // Called by the stage to ask whether a hand cursor should show over the object.
    virtual bool wantsHandCursor() const { return false; }

protected:
    void touch();
    // Adds the box of `local` under m to the bounds being collected (out, any), keeping
    // degenerate boxes (a line has no height).
    static void includeBounds(const Rectangle& local, const Matrix& m, Rectangle& out, bool& any);

private:
    friend class DisplayObjectContainer;
    friend class Stage;

    struct TrackedKey {
        std::array<unsigned char, 16> bytes{};
        const void* tag = nullptr;
        bool operator==(const TrackedKey& o) const { return tag == o.tag && bytes == o.bytes; }
    };
    struct TrackedListener {
        ListenerId id;
        int priority;
        const Object* owner;
        std::weak_ptr<const void> life;
        TrackedKey key;
    };
    template <class T, class E>
    static inline const char memberTag = 0;
    void trackFrameListener(ListenerId id, int priority, const Object* owner, const TrackedKey* key);
    // Drops tracked listeners matching owner+key (key null: all of owner), or id when not 0.
    void untrackFrameListener(const Object* owner, const TrackedKey* key, ListenerId id);
    void syncFrameListenerRegistration();

    void boundsIn(const DisplayObject* target, bool withStrokes, Rectangle& out, bool& any) const;
    void collectBounds(const Matrix& m, bool withStrokes, Rectangle& out, bool& any) const;
    // toGlobal: this object's concatenatedMatrix(), handed down so a subtree is tested in
    // one pass rather than one walk to the root per descendant.
    bool hitTestShapeAt(const Matrix& toGlobal, const Point& global) const;
    void setStageRecursive(Stage* s);
    Matrix scrollShift() const;
    // Keeps cos_ and sin_ in step with rotation_.
    void turned();
    // Sets parent_ (for the containers), telling the change hook of a marked object.
    void setParentLink(DisplayObjectContainer* parent);

    // What few objects use (a colour transform, filters, a mask, per-frame listeners) lies in
    // a block of its own, made on first use and kept until the object goes: every display
    // object is smaller for it, and ending one reads fewer of its cache lines.
    struct Extras {
        ColorTransform colorTransform;
        FilterList filters;
        Ref<DisplayObject> mask;
        DisplayObject* maskOf = nullptr;
        std::vector<TrackedListener> frameListeners;
        bool inFrameListenerRegistry = false;
    };
    Extras& extras();
    static const ColorTransform IDENTITY_COLOR;
    static const FilterList NO_FILTERS;
    static const Ref<DisplayObject> NO_MASK;

    // What a walk up the tree reads (parent, version, placement, clip rectangle) lies
    // together, so that a walk over many scattered objects loads few cache lines of each.
    DisplayObjectContainer* parent_ = nullptr;
    std::uint64_t displayVersion_ = 0;
    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    double cos_ = 1, sin_ = 0;
    std::optional<Rectangle> clipRect_;
    bool visible_ = true;
    bool pointerEnabled_ = true;
    bool hitZone_ = false;
    // What joining and leaving a container reads and writes lies together after it.
    std::string name_;
    // Where this object sits in its parent's list of children (blanks counted).
    std::size_t slotInParent_ = 0;
    Stage* stage_ = nullptr;
    std::uint32_t changeMark_ = 0;
    // Set while the removal events of this object run; a nested removal detaches at once.
    bool leaving_ = false;
    std::unique_ptr<Extras> extras_;
};

}  // namespace vh
