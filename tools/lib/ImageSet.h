#pragma once

#include "ImageCatalog.h"
#include "PngCodec.h"
#include "ZipArchive.h"

#include <string>
#include <vector>

namespace vhtools {

// Renders every image of the catalogue and packs them into the image archive.
// Deterministic: the same build gives the same pixels and the same archive bytes.
class ImageSet {
public:
    // The picture at its catalogue size; an empty surface if no painter knows the name.
    static Surface render(const ImageSpec& spec);
    // One PNG entry per catalogue image, in catalogue order; false and `error` on failure.
    static bool renderAll(std::vector<ZipEntry>* entries, std::string* error);
    static bool writeArchive(const std::string& path, std::string* error);
};

}  // namespace vhtools
