#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vhtools {

enum class ImageGroup { BackWall, SideWall, Decoration, Flame };

struct ImageSpec {
    std::string name;  // the key the game asks for
    ImageGroup group;
    int width;
    int height;
    bool opaque;  // every pixel fully opaque (the back walls)

    // Entry name inside images.zip: a folder per group, then name + ".png".
    std::string entryName() const;
};

// Every image of the archive with its size, and how the scrolling walls stack them.
// The single source of truth for the generator, the contact sheet and the tests.
class ImageCatalog {
public:
    static const std::vector<ImageSpec>& all();
    static const ImageSpec* find(const std::string& name);

    // Side-wall pictures that may follow one another up the side walls: every
    // member of a family may stand above every member (itself included).
    static const std::vector<std::vector<std::string>>& sideWallFamilies();
    // Back-wall pictures from the bottom of the tower to its top, as a run shows them.
    static const std::vector<std::string>& towerOrder();

    // The key the game computes from an entry name: after the last "/", up to the last ".".
    static std::string keyOf(const std::string& entryName);
};

}  // namespace vhtools
