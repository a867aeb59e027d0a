#pragma once

namespace vh {

// How a Bitmap is aligned to whole pixels: never, always, or (autoSnap) when it is drawn
// unrotated at a scale close to 1.
enum class PixelRounding { never, always, autoSnap };

}  // namespace vh
