#pragma once

#include <functional>
#include <string>

#include "platform/core/Ref.h"
#include "platform/display/DisplayObject.h"

namespace varnholt {

// Where the tower art and the effects fetch the pictures of the image archive by name. The
// game installs the archive's dispenser; tests and tools install their own. Without a
// source, or when it gives nothing, a picture is a 32 by 32 red square, as the archive draws
// a missing image.
//
// A fetched picture may be a pooled object that goes back to its pool when it leaves the
// display tree: callers set its position and size every time they place it.
class ImageSource {
public:
    using Source = std::function<vh::Ref<vh::DisplayObject>(const std::string& key)>;

    static vh::Ref<vh::DisplayObject> getImage(const std::string& key);
    static void install(Source source);
    static void reset();

private:
    static Source& source();
};

}  // namespace varnholt
