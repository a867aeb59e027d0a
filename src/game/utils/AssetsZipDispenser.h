#pragma once

#include <string>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Ref.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Shape.h"

namespace vh {
class PackageFiles;
class SymbolLibrary;
}

namespace varnholt {

// The bitmap images of the archive "assets/images.zip": read once at start-up, every PNG
// and JPEG entry decoded and filed under its key (the entry's name without folders and
// without what follows its last "."), then handed out as pooled shapes that paint them.
//
// A key without an image gives shapes painted with the placeholder, a 32 by 32 red square
// (the archive's own image "err" when it has one). A pooled shape goes back to its key's pool
// by itself when it leaves the display tree; callers never hand it back otherwise. When a
// key gets its image, the key's free shapes (painting what it showed before) are dropped, so
// later requests paint the image; shapes in use keep what they were drawn with.
//
// Loading always ends with "complete" on getDispatcher(), also when the archive or an entry
// is missing, unreadable or corrupt (each such failure says so in one line on stderr). The
// read finishes between frames through PackageFiles; the entries are then decoded in that
// same delivery, once each. All operations are static; game thread only.
class AssetsZipDispenser {
public:
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* PLACEHOLDER_KEY = "err";
    static constexpr int PLACEHOLDER_SIZE = 32;
    static constexpr std::uint32_t PLACEHOLDER_COLOR = 0xFFFF3333;
    static constexpr const char* ACQUIRED = "acquired";
    static constexpr const char* FREE = "free";

    // The package the archive is read from; set by the shell before loadZip.
    static void setPackageFiles(vh::PackageFiles* files);
    // Installs pixelBuffer as the drawn library's image lookup, so symbols that show archive
    // images show these.
    static void installImageLookup(vh::SymbolLibrary& library);

    static void loadZip(const std::string& fn);
    static vh::EventDispatcher& getDispatcher();
    // A shape painting the key's image, from its pool when one is free. Never null: before
    // the load ends, and for keys without an image, it paints the placeholder.
    static vh::Ref<vh::Shape> getImage(const std::string& key);

    // The decoded image of a key; null when the archive has none.
    static vh::Ref<vh::PixelBuffer> pixelBuffer(const std::string& key);
    static bool loaded();
    // The key of an entry: "images/tower/lv1_bottom.png" gives "lv1_bottom".
    static std::string keyOf(const std::string& entryName);
    // Whether an entry is an image entry: its name holds ".png" or ".jpg" (exact case).
    static bool isImageEntry(const std::string& entryName);

    // Forgets every image, pool and counter (tests).
    static void reset();

};

}  // namespace varnholt
