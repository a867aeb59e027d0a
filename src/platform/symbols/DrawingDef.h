#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vh {

enum class TextAlign { left, center, right };

// A text as the art places it: in a drawing, or as a TextField child of a symbol.
struct TextSpec {
    std::string text;
    double x = 0;
    double y = 0;
    double size = 16;
    std::uint32_t color = 0x000000;  // 0xRRGGBB
    TextAlign align = TextAlign::left;
    double width = 0;   // 0: as wide as the text
    double height = 0;  // 0: as high as the text
    bool bold = false;
    bool wrap = false;   // break lines within width
    bool input = false;  // an input field the player types into
    int maxChars = 0;    // 0: no limit
};

// One step of a path: moveTo (x, y), lineTo (x, y), curveTo (cx, cy, x, y),
// cubicTo (c1x, c1y, c2x, c2y, x, y), close.
struct PathCommand {
    enum class Op { moveTo, lineTo, curveTo, cubicTo, close };
    Op op = Op::moveTo;
    double v[6] = {0, 0, 0, 0, 0, 0};
};

// One primitive of a drawing, in the drawing's own coordinates.
struct DrawPrimitive {
    enum class Kind { rect, roundRect, circle, ellipse, polygon, path, text, image };
    Kind kind = Kind::rect;
    // rect: x y w h; roundRect: x y w h radius; circle: cx cy r; ellipse: x y w h (its box);
    // polygon: x1 y1 x2 y2 ...; image: x y [w h].
    std::vector<double> numbers;
    std::vector<PathCommand> path;
    bool hasFill = false;
    std::uint32_t fill = 0;
    double fillAlpha = 1;
    bool hasLine = false;
    std::uint32_t line = 0;
    double lineWidth = 1;
    double lineAlpha = 1;
    TextSpec text;        // kind text
    std::string image;    // kind image: name of the archive image
};

// A reusable list of primitives, drawn in order.
struct DrawingDef {
    std::string name;
    std::string file;
    std::vector<DrawPrimitive> primitives;
};

}  // namespace vh
