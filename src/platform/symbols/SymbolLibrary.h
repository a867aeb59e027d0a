#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/DisplayObject.h"
#include "platform/symbols/SymbolDef.h"
#include "platform/symbols/SymbolError.h"
#include "platform/timeline/TimelineClip.h"

namespace vh {

class SymbolCatalog;

// A file's name and text, for loadSources.
struct SymbolSource {
    std::string file;
    std::string text;
};

// The drawn symbols of assets/symbols/*.json (format: assets/symbols/README.md), made by
// asset class name ("enemy.basicLv1", "objects.WeakCol", "ui.HomePanel").
//
// Loading checks every file against the format and the references between files: an
// unknown field, a wrong type, a frame out of range, a label on a missing frame, a reference
// to an unknown drawing or symbol, a cycle of symbols, symbols nested more than MAX_NESTING
// deep, an unknown base class. Each fault is
// written on stderr ("symbols: file: "name": /json/path: what") and returned; the faulty
// symbol or drawing is refused, and so is every symbol that uses a refused one; the rest
// loads. Register the game's classes with ClassFactory before loading.
//
// Instances hold the shared timelines of the library: keep the library alive while
// instances made from it are in use (a timeline child of a symbol whose library is gone
// does not appear). Game thread only.
class SymbolLibrary {
public:
    // Symbols nest at most this deep (a symbol without symbol children is 1 deep); a deeper
    // one is refused with a fault naming it and the start of its chain.
    static constexpr int MAX_NESTING = 64;

    // Pixels of an archive image by its name; may return null for an unknown image.
    using ImageLookup = std::function<Ref<PixelBuffer>(const std::string& name)>;

    SymbolLibrary();
    ~SymbolLibrary();
    SymbolLibrary(const SymbolLibrary&) = delete;
    SymbolLibrary& operator=(const SymbolLibrary&) = delete;

    // Every *.json file of the folder, in name order. Cost: reads and checks every file.
    std::vector<SymbolError> load(const std::string& folder);
    std::vector<SymbolError> loadFile(const std::string& path);
    std::vector<SymbolError> loadString(std::string_view text, const std::string& file);
    // Files checked together, so they may refer to each other (and to what is loaded already).
    std::vector<SymbolError> loadSources(const std::vector<SymbolSource>& sources);

    // A new instance of the symbol: its base class from ClassFactory, with the symbol's
    // timeline (standing on frame 1 with frame 1's children) or, for a Sprite base, its
    // children, or, for a StateButton base, its states; a hit-zone symbol gets
    // DisplayObject::setHitZone(true). Then TimelineClip::onSymbolBuilt is called. An unknown
    // name gives null and one line on stderr (once per name).
    Ref<DisplayObject> create(const std::string& name);
    // create, as a TimelineClip; null when the symbol's class is not a timeline clip.
    Ref<TimelineClip> createClip(const std::string& name);
    template <class T>
    Ref<T> createAs(const std::string& name) {
        return std::dynamic_pointer_cast<T>(create(name));
    }
    // A drawing of the files on its own (a Shape, or a Sprite of its pieces); null if unknown.
    Ref<DisplayObject> createDrawing(const std::string& name);

    bool has(const std::string& name) const;
    // Names of every loaded symbol, sorted.
    std::vector<std::string> names() const;
    // Whether create(name) gives a TimelineClip.
    bool isTimelineClip(const std::string& name) const;
    // The loaded definition, null if unknown; valid until the library is destroyed.
    const SymbolDef* symbol(const std::string& name) const;

    // Installed by the image archive. Without a lookup, or when it gives null, an image is a
    // 32 by 32 red square.
    void setImageLookup(ImageLookup lookup);
    // Optional: whether the lookup has an image, answered without making it; checkImages
    // asks this instead of the lookup.
    void setImagePresence(std::function<bool(const std::string&)> presence);
    // Once the archive is read: every image name of the loaded symbols and drawings that the
    // lookup does not have, one fault per name (at its first use, in name order), each also
    // written on stderr like a fault of loading. Such images show the red square. Nothing
    // without a lookup.
    std::vector<SymbolError> checkImages() const;

private:
    std::shared_ptr<SymbolCatalog> catalog_;
};

}  // namespace vh
