#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/symbols/DrawingDef.h"
#include "platform/timeline/FrameAction.h"
#include "platform/timeline/FrameLabel.h"
#include "platform/timeline/Placement.h"

namespace vh {

// What a button state or a child shows: another symbol, a drawing, a text or an archive image.
struct ContentRef {
    enum class Kind { none, symbol, drawing, text, image, button };
    Kind kind = Kind::none;
    std::string name;  // symbol, drawing or image name
};

// The four looks of a button; a missing hit state uses the up state.
struct ButtonStatesDef {
    ContentRef up, over, down, hit;
    bool present = false;
};

// A child on a symbol's timeline, as the file gives it.
struct ChildDef {
    std::string name;
    ContentRef content;
    TextSpec text;            // content kind text
    ButtonStatesDef button;   // content kind button
    int firstFrame = 1;
    int lastFrame = 0;        // 0: the symbol's last frame
    Placement placement;
    PlacementKeys keys;       // resolved: each key holds a full placement
    bool visible = true;
};

// A drawn symbol: the class that backs it, its timeline and its children.
struct SymbolDef {
    std::string name;
    std::string file;
    std::string base = "TimelineClip";
    int frames = 1;
    std::vector<FrameLabel> labels;                              // file order
    std::vector<std::pair<int, std::vector<FrameAction>>> scripts;
    std::vector<ChildDef> children;
    ButtonStatesDef states;   // base StateButton
    bool hitZone = false;
};

}  // namespace vh
