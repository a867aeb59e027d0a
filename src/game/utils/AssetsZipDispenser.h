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
// read finishes between frames through PackageFiles; in that same delivery every entry is
// checked against the archive's limits in entry order, and "complete" follows. The admitted
// entries are decoded by worker threads (vh::ImageDecodeQueue) from then on: asking for a
// key whose image is still decoding waits for it (or decodes it at once when no worker has
// started it), so no caller ever sees a picture that is merely late, and a run is the same
// whatever the workers' timing. An entry whose decoding fails says so when its key is first
// asked for. All operations are static; game thread only.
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
    // Whether the archive has an image under the key, decoded or still decoding (an entry
    // whose decoding then fails shows the placeholder). Waits for nothing.
    static bool hasImage(const std::string& key);
    // Waits for every image still decoding (tests, benchmarks).
    static void settleAll();
    // Archive images whose decoding has not ended yet.
    static std::size_t decoding();
    static bool loaded();
    // The key of an entry: "images/tower/lv1_bottom.png" gives "lv1_bottom".
    static std::string keyOf(const std::string& entryName);
    // Whether an entry is an image entry: its name holds ".png" or ".jpg" (exact case).
    static bool isImageEntry(const std::string& entryName);

    // Forgets every image, pool and counter (tests).
    static void reset();

};

}  // namespace varnholt
