#pragma once

#include <cstdint>
#include <typeindex>
#include <unordered_map>

#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"

namespace vh {

class DisplayObject;
class Renderer;
struct CompositeRequest;

// Walks the display tree and draws it through a Renderer, bottom first:
// - a mask, a hit zone unless showZones (shown zones are drawn even when invisible), or any
//   other invisible object is skipped with its subtree; so is an object whose alpha makes it
//   fully transparent;
// - transforms and colour transforms (offsets included) compose down the tree;
// - a clipRect clips; a mask that is an axis-aligned rectangle clips; any other mask and
//   any filter make the subtree a composite (Renderer::drawComposite).
// Cost: linear in the visible objects; allocates nothing once warm.
class DisplayRenderer {
public:
    struct Options {
        bool showZones = false;
    };

    DisplayRenderer() = default;
    explicit DisplayRenderer(Options options) : options_(options) {}

    const Options& options() const { return options_; }
    void setOptions(const Options& o) { options_ = o; }

    // Draws root and its subtree; base maps the root's parent coordinates (the stage's) to
    // the device. The root's own placement is applied.
    void render(const DisplayObject& root, const Matrix& base, Renderer& renderer,
                const ColorTransform& baseColor = ColorTransform());
    // Draws object as render() does, but without its own mask and filters: what a
    // composite is made of.
    void renderIsolated(const CompositeRequest& request, Renderer& renderer);
    // As render(), without the root's placement, alpha and colour transform (what
    // PixelBuffer::draw shows of an object).
    void renderContent(const DisplayObject& root, const Matrix& m, const ColorTransform& ct, Renderer& renderer);

private:
    enum class Kind { other, shape, sprite, container, bitmap, text };
    Kind kindOf(const DisplayObject& o) const;
    void drawObject(const DisplayObject& o, const Matrix& parent, const ColorTransform& parentColor,
                    Renderer& r, bool effects);
    void drawContent(const DisplayObject& o, const Matrix& m, const ColorTransform& ct, Renderer& r);
    void composite(const DisplayObject& o, const Matrix& parent, const ColorTransform& parentColor,
                   const Matrix& m, Renderer& r);
    // What a subtree shows: its placement and look (displayVersion) and its content.
    std::uint64_t signature(const DisplayObject& o, std::uint64_t h) const;
    std::uint64_t contentSignature(const DisplayObject& o, std::uint64_t h) const;
    // Maps the coordinates of a mask's parent to the device.
    Matrix maskParentMatrix(const DisplayObject& mask) const;

    Options options_;
    Matrix treeToDevice_;
    double deviceScaleX_ = 1;
    double deviceScaleY_ = 1;
    mutable std::unordered_map<std::type_index, Kind> kinds_;
};

}  // namespace vh
