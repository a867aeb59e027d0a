/*
 * Holds the fixed table of pictures, with their names, groups, sizes and opacity, and answers
 * look-ups from it. The table is built once, on the first call, and kept for the rest of the run;
 * the name look-up and the tower order both read it. The order in which it is filled therefore
 * matters, since the tower order is simply the back walls in table order. Entry names and keys are
 * two directions of one mapping, from a picture's name to its archive path and back.
 */
#include "ImageCatalog.h"

#include <tuple>

namespace vhtools {

namespace {

constexpr int kWallW = 860;
constexpr int kWallH = 1200;

std::vector<ImageSpec> makeAll() {
    std::vector<ImageSpec> v;
    // Back walls from the bottom of the tower to its top.
    for (const char* n : {"startbg", "lv1_bottom", "lv1_repeat", "lv1_top", "lv2_bottom", "lv2_repeat", "lv2_top",
                          "lv3_bottom", "lv3_bg", "lv3_top", "lv4_bg"})
        v.push_back({n, ImageGroup::BackWall, kWallW, kWallH, true});
    // The game stretches each side picture to a random width; the natural width is
    // the middle of that range so the stretch stays mild.
    const std::pair<const char*, int> sides[] = {
        {"lv1_left0", 144}, {"lv1_right0", 164}, {"lv1_left", 176},   {"lv1_left2", 176},
        {"lv1_left3", 176}, {"lv1_left4", 176},  {"lv1_right", 124},  {"lv1_right2", 124},
        {"lv1_right3", 124}, {"lv1_right4", 124}, {"lv2_left", 124},  {"lv2_right", 96},
    };
    for (auto [n, w] : sides) v.push_back({n, ImageGroup::SideWall, w, kWallH, false});
    const std::tuple<const char*, int, int> decor[] = {
        {"pipe", 48, 240},      {"chain", 28, 280},     {"torch", 64, 128},     {"sparkle1", 32, 32},
        {"sparkle2", 56, 56},   {"crystal1", 96, 128},  {"crystal2", 112, 120}, {"crystal3", 72, 160},
        {"crystal4", 140, 110}, {"cloud", 200, 96},     {"star1", 16, 16},      {"star2", 24, 24},
        {"star3", 32, 32},      {"star4", 20, 20},      {"star5", 40, 40},      {"star6", 96, 32},
    };
    for (auto [n, w, h] : decor) v.push_back({n, ImageGroup::Decoration, w, h, false});
    for (int i = 1; i <= 6; ++i) v.push_back({"huo" + std::to_string(i), ImageGroup::Flame, 96, 96, false});
    return v;
}

}  // namespace

std::string ImageSpec::entryName() const {
    switch (group) {
        case ImageGroup::BackWall: return "tower/" + name + ".png";
        case ImageGroup::SideWall: return "walls/" + name + ".png";
        case ImageGroup::Decoration: return "decor/" + name + ".png";
        case ImageGroup::Flame: return "fire/" + name + ".png";
    }
    // Reached only if `group` holds a value outside the enumeration.
    return name + ".png";
}

const std::vector<ImageSpec>& ImageCatalog::all() {
    static const std::vector<ImageSpec> v = makeAll();
    return v;
}

// The pointer leads into the static table, so it stays valid until the program ends and must not
// be freed; an unknown name gives null.
const ImageSpec* ImageCatalog::find(const std::string& name) {
    for (const auto& s : all())
        if (s.name == name) return &s;
    return nullptr;
}

// These names repeat those of the side walls in `makeAll`, so a renamed picture has to be changed
// in both places.
const std::vector<std::vector<std::string>>& ImageCatalog::sideWallFamilies() {
    static const std::vector<std::vector<std::string>> v = {
        {"lv1_left0"},
        {"lv1_right0"},
        {"lv1_left", "lv1_left2", "lv1_left3", "lv1_left4"},
        {"lv1_right", "lv1_right2", "lv1_right3", "lv1_right4"},
        {"lv2_left"},
        {"lv2_right"},
    };
    return v;
}

const std::vector<std::string>& ImageCatalog::towerOrder() {
    static const std::vector<std::string> v = [] {
        std::vector<std::string> names;
        for (const auto& s : all())
            if (s.group == ImageGroup::BackWall) names.push_back(s.name);
        return names;
    }();
    return v;
}

std::string ImageCatalog::keyOf(const std::string& entryName) {
    const auto slash = entryName.rfind('/');
    const std::size_t from = slash == std::string::npos ? 0 : slash + 1;
    const auto dot = entryName.rfind('.');
    // A dot before the start of the name belongs to a folder and is no extension: "a.b/c" gives
    // "c", and "tower/lv1_top.png" gives "lv1_top".
    const std::size_t to = (dot == std::string::npos || dot < from) ? entryName.size() : dot;
    return entryName.substr(from, to - from);
}

}  // namespace vhtools
