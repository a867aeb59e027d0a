/*
 * Draws a display tree by recursion: drawObject settles visibility, colour, placement, clipping
 * and effects, then drawContent sends the object's own content to the Renderer and calls
 * drawObject for the children. An object with filters or a non-rectangular mask goes to composite
 * instead, which hands the Renderer a request with bounds and a signature; the Renderer can come
 * back through renderIsolated to draw the subtree without that object's effects. render and
 * renderContent set treeToDevice_ and the device scales, which masks and filter sizes depend on
 * for the whole traversal.
 */
#include "platform/render/DisplayRenderer.h"

#include <cmath>
#include <cstring>

#include "platform/display/Bitmap.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/render/Renderer.h"

namespace vh {

namespace {

// Below half a step of an 8-bit alpha nothing shows.
constexpr double INVISIBLE_ALPHA = 1.0 / 512;

// The shifted copies of h make the order of the values count, so swapping two children changes the
// result. An int argument would be ambiguous between the integer and double overloads, hence the
// casts at the callers.
std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}

std::uint64_t mix(std::uint64_t h, double v) {
    std::uint64_t bits;
    // Takes the full bit pattern; a cast to an integer would turn both 0.25 and 0.5 into 0.
    std::memcpy(&bits, &v, sizeof bits);
    return mix(h, bits);
}

std::uint64_t mix(std::uint64_t h, const Matrix& m) {
    for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty}) h = mix(h, v);
    return h;
}

std::uint64_t mix(std::uint64_t h, const ColorTransform& c) {
    for (double v : {c.redMultiplier, c.greenMultiplier, c.blueMultiplier, c.alphaMultiplier, c.redOffset,
                     c.greenOffset, c.blueOffset, c.alphaOffset})
        h = mix(h, v);
    return h;
}

// A positive alpha offset can make even a zero multiplier show, so both are tested.
bool invisible(const ColorTransform& ct) { return ct.alphaMultiplier < INVISIBLE_ALPHA && ct.alphaOffset <= 0; }

const Graphics* graphicsOf(const DisplayObject& o) {
    if (auto* s = dynamic_cast<const Shape*>(&o)) return &s->graphics();
    if (auto* s = dynamic_cast<const Sprite*>(&o)) {
        // Children would add to the mask's shape, so the sprite's own graphics do not describe it
        // alone.
        if (!s->children().empty()) return nullptr;
        return &s->graphics();
    }
    return nullptr;
}

// A mask that is one filled rectangle under an axis-aligned transform clips by rectangle.
bool rectangularMask(const DisplayObject& mask, const Matrix& m, Rectangle& deviceRect) {
    // A quarter turn also maps rectangles to rectangles, but its b and c are not zero, so it takes
    // the composite path.
    if (m.b != 0 || m.c != 0) return false;
    const Graphics* g = graphicsOf(mask);
    if (!g) return false;
    const GraphicsCommand* rect = nullptr;
    for (const GraphicsCommand& c : g->commands()) {
        using K = GraphicsCommand::Kind;
        if (c.kind == K::beginFill || c.kind == K::endFill || c.kind == K::lineStyle) continue;
        // A second rectangle or any other drawing command rules out the simple clip; fill and line
        // settings are passed over.
        if (c.kind != K::drawRect || rect) return false;
        rect = &c;
    }
    if (!rect) return false;
    deviceRect = m.transformRect(Rectangle(rect->p[0], rect->p[1], rect->p[2], rect->p[3]));
    return true;
}

}  // namespace

DisplayRenderer::Kind DisplayRenderer::kindOf(const DisplayObject& o) const {
    // One lookup per object and frame; the casts run once per class.
    auto [it, inserted] = kinds_.try_emplace(std::type_index(typeid(o)), Kind::other);
    if (inserted) {
        // Sprite is asked before DisplayObjectContainer because a sprite is a container too, and
        // as a plain container it would lose its own graphics.
        if (dynamic_cast<const Shape*>(&o))
            it->second = Kind::shape;
        else if (dynamic_cast<const Sprite*>(&o))
            it->second = Kind::sprite;
        else if (dynamic_cast<const DisplayObjectContainer*>(&o))
            it->second = Kind::container;
        else if (dynamic_cast<const Bitmap*>(&o))
            it->second = Kind::bitmap;
        else if (dynamic_cast<const TextField*>(&o))
            it->second = Kind::text;
    }
    return it->second;
}

void DisplayRenderer::render(const DisplayObject& root, const Matrix& base, Renderer& renderer,
                             const ColorTransform& baseColor) {
    Matrix toTree;
    if (auto* parent = root.parent()) toTree = parent->concatenatedMatrix().inverted();
    // Goes from tree coordinates back into the parent's and on to the device. With the parent at x
    // 100 and a base scale of 2, tree x 110 becomes 10 and then 20.
    treeToDevice_ = Matrix::multiply(toTree, base);
    // The length of the transformed x unit vector, which rotation does not alter: a = 3 and b = 4
    // give a scale of 5.
    deviceScaleX_ = std::hypot(base.a, base.b);
    deviceScaleY_ = std::hypot(base.c, base.d);
    drawObject(root, base, baseColor, renderer, true);
}

void DisplayRenderer::renderContent(const DisplayObject& root, const Matrix& m, const ColorTransform& ct,
                                    Renderer& renderer) {
    // May run inside a traversal (a mask drawn for a composite): keep the outer state.
    const Matrix outerTree = treeToDevice_;
    const double outerX = deviceScaleX_, outerY = deviceScaleY_;
    // m maps the root's own coordinates, not its parent's as in render, so the root's full matrix
    // is inverted here.
    treeToDevice_ = Matrix::multiply(root.concatenatedMatrix().inverted(), m);
    deviceScaleX_ = std::hypot(m.a, m.b);
    deviceScaleY_ = std::hypot(m.c, m.d);
    drawContent(root, m, ct, renderer);
    treeToDevice_ = outerTree;
    deviceScaleX_ = outerX;
    deviceScaleY_ = outerY;
}

// Effects are off for this object only, since drawing them again would lead back to composite
// without end; descendants keep theirs. Masks further down are placed with treeToDevice_, so call
// this while the traversal that made the request is still running.
void DisplayRenderer::renderIsolated(const CompositeRequest& q, Renderer& renderer) {
    drawObject(*q.object, q.parentMatrix, q.parentColor, renderer, false);
}

void DisplayRenderer::drawObject(const DisplayObject& o, const Matrix& parent, const ColorTransform& parentColor,
                                 Renderer& r, bool effects) {
    if (o.isMask()) return;
    // Hit zones are hidden in play, and game code keeps them invisible; shown zones are drawn
    // whatever their visibility, since seeing them is the point.
    if (o.hitZone() ? !options_.showZones : !o.visible()) return;
    ColorTransform own = o.colorTransform();
    own.alphaMultiplier *= o.alpha();
    ColorTransform ct = parentColor;
    ct.concat(own);
    if (invisible(ct)) return;

    const Matrix m = Matrix::multiply(o.contentMatrix(), parent);
    if (effects && (o.mask() || !o.filters().empty())) {
        Rectangle clip;
        // With no filters, the outer test guarantees that there is a mask, so it can be
        // dereferenced here.
        const bool rectMask = o.filters().empty() &&
                              rectangularMask(*o.mask(), Matrix::multiply(o.mask()->contentMatrix(),
                                                                          maskParentMatrix(*o.mask())),
                                              clip);
        if (!rectMask) {
            composite(o, parent, parentColor, m, r);
            return;
        }
        r.pushClipRect(clip);
        // Passes parent rather than m, because drawObject applies the object's own placement
        // again. With effects off, this second pass does not come back to the mask.
        drawObject(o, parent, parentColor, r, false);
        r.popClipRect();
        return;
    }

    const auto& scroll = o.clipRect();
    if (scroll) {
        Matrix placed = Matrix::multiply(o.transformMatrix(), parent);
        // The window starts at the object's origin and takes only its size from the clipRect: 50
        // by 20 at scale 2 and tx 10 covers device x 10 to 110 and y 0 to 40.
        r.pushClipRect(placed.transformRect(Rectangle(0, 0, scroll->width, scroll->height)));
    }
    drawContent(o, m, ct, r);
    if (scroll) r.popClipRect();
}

void DisplayRenderer::drawContent(const DisplayObject& o, const Matrix& m, const ColorTransform& ct, Renderer& r) {
    switch (kindOf(o)) {
    case Kind::shape: {
        const Graphics& g = static_cast<const Shape&>(o).graphics();
        if (!g.empty()) r.drawGraphics(g, m, ct);
        return;
    }
    case Kind::sprite: {
        const Graphics& g = static_cast<const Sprite&>(o).graphics();
        if (!g.empty()) r.drawGraphics(g, m, ct);
        // The sprite's own graphics are drawn first and so lie beneath its children.
        [[fallthrough]];
    }
    case Kind::container:
        for (const Ref<DisplayObject>& child : static_cast<const DisplayObjectContainer&>(o).children())
            if (child) drawObject(*child, m, ct, r, true);
        return;
    case Kind::bitmap: {
        const auto& b = static_cast<const Bitmap&>(o);
        if (b.pixelBuffer() && b.pixelBuffer()->width() > 0 && b.pixelBuffer()->height() > 0)
            r.drawBitmap(*b.pixelBuffer(), m, ct, b.smoothing());
        return;
    }
    case Kind::text:
        r.drawText(static_cast<const TextField&>(o), m, ct);
        return;
    case Kind::other:
        return;
    }
}

// A mask may sit in another branch than the object it masks, so its placement goes up through its
// own parents to the tree's coordinates and then down to the device. Without a parent, its
// placement counts as being in tree coordinates.
Matrix DisplayRenderer::maskParentMatrix(const DisplayObject& mask) const {
    Matrix toTree;
    if (auto* parent = mask.parent()) toTree = parent->concatenatedMatrix();
    return Matrix::multiply(toTree, treeToDevice_);
}

// Works out the device area and the signature of the picture side by side, then hands both to the
// renderer. Nothing is requested when the area is empty, for instance when the mask and the object
// do not overlap.
void DisplayRenderer::composite(const DisplayObject& o, const Matrix& parent, const ColorTransform& parentColor,
                                const Matrix& m, Renderer& r) {
    CompositeRequest q;
    q.object = &o;
    q.parentMatrix = parent;
    q.parentColor = parentColor;
    q.filters = &o.filters();
    q.deviceScaleX = deviceScaleX_;
    q.deviceScaleY = deviceScaleY_;

    Rectangle bounds = m.transformRect(o.getBounds(&o));
    double ex = 0, ey = 0;
    for (const auto& f : o.filters()) {
        // The extents add up because each filter can spread what the one before it produced.
        // Extents of 4 and 6 at scale 1.5 give 15, and inflate gets 16.
        ex += f->extentX() * deviceScaleX_;
        ey += f->extentY() * deviceScaleY_;
    }
    bounds.inflate(std::ceil(ex) + 1, std::ceil(ey) + 1);
    // The picture does not change when the object only moves by whole device pixels: the
    // signature holds everything else, and positions relative to that whole-pixel origin.
    const double ix = std::floor(m.tx), iy = std::floor(m.ty);
    Matrix relative = m;
    relative.tx -= ix;
    relative.ty -= iy;
    ColorTransform own = o.colorTransform();
    own.alphaMultiplier *= o.alpha();
    std::uint64_t sig = mix(mix(mix(0, relative), parentColor), own);
    for (const auto& f : o.filters()) sig = mix(sig, static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(f.get())));
    if (const auto& scroll = o.clipRect()) sig = mix(mix(mix(mix(sig, scroll->x), scroll->y), scroll->width), scroll->height);
    // Calls contentSignature and not signature: displayVersion covers placement, so it would spoil
    // the reuse after a whole-pixel move. The object's own placement and colour are already mixed
    // in above.
    sig = contentSignature(o, sig);
    if (const DisplayObject* mask = o.mask().get()) {
        q.mask = mask;
        q.maskMatrix = Matrix::multiply(mask->contentMatrix(), maskParentMatrix(*mask));
        // The filter margin was added before this, so a glow is also cut off at the mask's bounds.
        bounds = bounds.intersection(q.maskMatrix.transformRect(mask->getBounds(mask)));
        Matrix maskRelative = q.maskMatrix;
        // Measured from the object's origin, not the mask's, so a mask that shifts against the
        // object changes the signature.
        maskRelative.tx -= ix;
        maskRelative.ty -= iy;
        sig = signature(*mask, mix(sig, maskRelative));
    }
    bounds = bounds.intersection(r.targetBounds());
    if (bounds.isEmpty()) return;
    // Rounds outwards to whole pixels: a span from 10.3 to 20.2 becomes 10 to 21, with a width of
    // 11.
    q.deviceBounds = Rectangle(std::floor(bounds.x), std::floor(bounds.y),
                               std::ceil(bounds.right()) - std::floor(bounds.x),
                               std::ceil(bounds.bottom()) - std::floor(bounds.y));
    // Catches an object cut off by the target's edge. With the area starting at 0, ix moving from
    // -5 to -4 changes this value from 5 to 4, since a different part now shows.
    sig = mix(mix(sig, q.deviceBounds.x - ix), q.deviceBounds.y - iy);
    sig = mix(mix(sig, q.deviceBounds.width), q.deviceBounds.height);
    q.signature = mix(sig, std::uint64_t{options_.showZones ? 1u : 0u});
    r.drawComposite(q, *this);
}

// Used for the mask and for descendants, whose displayVersion must count because their placement
// within the picture matters.
std::uint64_t DisplayRenderer::signature(const DisplayObject& o, std::uint64_t h) const {
    return contentSignature(o, mix(h, o.displayVersion()));
}

// Chains h through the object's address, its content version and, for containers, the children in
// drawing order. Visibility is not tested, so a change in a hidden child also gives a new
// signature, at the cost of a redraw.
std::uint64_t DisplayRenderer::contentSignature(const DisplayObject& o, std::uint64_t h) const {
    h = mix(h, static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&o)));
    switch (kindOf(o)) {
    case Kind::shape:
        return mix(h, static_cast<const Shape&>(o).graphics().version());
    case Kind::bitmap:
        // The buffer's address goes in beside its version, because a different buffer may carry
        // the same version number.
        if (auto& data = static_cast<const Bitmap&>(o).pixelBuffer())
            h = mix(mix(h, static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(data.get()))), data->version());
        return h;
    case Kind::text:
        return mix(h, static_cast<const TextField&>(o).textVersion());
    case Kind::sprite:
        h = mix(h, static_cast<const Sprite&>(o).graphics().version());
        [[fallthrough]];
    case Kind::container:
        for (const Ref<DisplayObject>& child : static_cast<const DisplayObjectContainer&>(o).children())
            if (child) h = signature(*child, h);
        return h;
    case Kind::other:
        return h;
    }
    return h;
}

}  // namespace vh
