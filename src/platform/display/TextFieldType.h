#pragma once

namespace vh {

// dynamic: text set by code only; input: the user types into it while it has the focus.
enum class TextFieldType { dynamic, input };

// none: the field keeps its size; left/center/right: the field resizes to its text, keeping
// its left edge / its centre / its right edge (and its top) in place.
enum class TextFieldAutoSize { none, left, center, right };

}  // namespace vh
