#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/core/Ref.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/StateButton.h"
#include "platform/symbols/DrawingDef.h"
#include "platform/symbols/SymbolDef.h"
#include "platform/timeline/TimelineDef.h"

namespace vh {

// The accepted symbols and drawings of a SymbolLibrary, and the making of their instances.
// Timelines are built once per symbol, on its first instance, and shared. The makers of
// timeline children refer back to the catalog weakly, so timelines never keep it alive.
class SymbolCatalog : public std::enable_shared_from_this<SymbolCatalog> {
public:
    using ImageLookup = std::function<Ref<PixelBuffer>(const std::string& name)>;

    void addSymbol(SymbolDef def);
    void addDrawing(DrawingDef def);
    const SymbolDef* symbol(const std::string& name) const;
    const DrawingDef* drawing(const std::string& name) const;
    const std::map<std::string, SymbolDef, std::less<>>& symbols() const { return symbols_; }
    const std::map<std::string, DrawingDef, std::less<>>& drawings() const { return drawings_; }

    Ref<DisplayObject> create(const std::string& name);
    Ref<DisplayObject> createDrawing(const std::string& name);
    Ref<StateButton> createButton(const ButtonStatesDef& states);
    // Never null: the lookup's image, else a 32 by 32 red square.
    Ref<PixelBuffer> image(const std::string& name);
    void setImageLookup(ImageLookup lookup) { lookup_ = std::move(lookup); }
    bool hasImageLookup() const { return static_cast<bool>(lookup_); }
    // A cheaper answer to hasImage than a lookup (one that need not wait for the pixels).
    void setImagePresence(std::function<bool(const std::string&)> presence) { presence_ = std::move(presence); }
    // Whether the lookup has an image of this name (false without a lookup).
    bool hasImage(const std::string& name) const {
        if (!lookup_) return false;
        return presence_ ? presence_(name) : lookup_(name) != nullptr;
    }

private:
    Ref<const TimelineDef> timelineOf(const SymbolDef& def);
    std::function<Ref<DisplayObject>()> makerFor(const ChildDef& child);
    Ref<DisplayObject> createContent(const ContentRef& content);
    void fill(StateButton& button, const ButtonStatesDef& states);
    void reportOnce(const std::string& what);

    std::map<std::string, SymbolDef, std::less<>> symbols_;
    std::map<std::string, DrawingDef, std::less<>> drawings_;
    std::map<std::string, Ref<const TimelineDef>, std::less<>> timelines_;
    std::set<std::string, std::less<>> reported_;
    ImageLookup lookup_;
    std::function<bool(const std::string&)> presence_;
    Ref<PixelBuffer> placeholder_;
};

}  // namespace vh
