#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/display/advanced/EnvironementDisplay.h"
#include "platform/display/PixelBuffer.h"

namespace varnholt {

// A world whose repeated symbol instances are replaced by bitmaps sharing one rendering per
// symbol class; animated clips stay alive. The conversion runs once, when the display first
// joins the stage's tree. The shared renderings live until a clip-based display is
// destroyed.
class ClipBasedRenderDisplay : public EnvironementDisplay {
public:
    static vh::Ref<ClipBasedRenderDisplay> create(const vh::Ref<vh::DisplayObjectContainer>& world);
    ~ClipBasedRenderDisplay() override;

    // Frees every shared rendering, empties both maps, then the base destroy.
    void destroy() override;

    // The name under which an object's class is listed: a drawn symbol's asset class name, a
    // game class's type name; empty for the platform's plain containers and clips.
    static std::string qualifiedClassName(const vh::DisplayObject& object);

    static std::map<std::string, std::shared_ptr<vh::PixelBuffer>> baseGraphsList;
    static std::map<std::string, std::vector<vh::Ref<vh::DisplayObject>>> typesList;

private:
    ClipBasedRenderDisplay() = default;
    void onStageEntered(vh::Event& e);
    void scan();
    void convert();
    bool converted_ = false;
};

}  // namespace varnholt
