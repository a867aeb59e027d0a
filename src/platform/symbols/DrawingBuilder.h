#pragma once

#include <functional>
#include <string>

#include "platform/core/Ref.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"
#include "platform/display/TextField.h"
#include "platform/symbols/DrawingDef.h"

namespace vh {

// Turns drawings and texts of the symbol files into display objects. Called when a symbol
// is made or a timeline child appears; allocates what it makes, nothing else.
class DrawingBuilder {
public:
    // The pixels of an archive image by name; never null (a placeholder when unknown).
    using ImageSource = std::function<Ref<PixelBuffer>(const std::string& name)>;

    // Vector primitives become a Shape; texts become TextFields and images Bitmaps. A drawing
    // of one such piece is that piece; a drawing of several is a Sprite holding them in order
    // (consecutive vector primitives share one Shape).
    static Ref<DisplayObject> build(const DrawingDef& drawing, const ImageSource& images);
    // Appends the Graphics commands of one vector primitive (not text or image).
    static void draw(Graphics& g, const DrawPrimitive& p);
    // A text field as the art places it: its box's top left corner at (x, y); with a width the
    // text is aligned inside that box, without one the box fits the text and grows to the
    // right when code changes the text.
    static Ref<TextField> makeText(const TextSpec& spec);
};

}  // namespace vh
