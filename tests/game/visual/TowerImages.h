#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/visual/ImageSource.h"
#include "platform/display/Shape.h"

namespace varnholt::test {

// A stand-in for the image archive: every fetched picture is a named rectangle of the
// archive's size for that key, and the keys fetched are logged. Back-wall pictures, side
// walls and everything else have colours of their own, so a render tells them apart.
struct TowerImages {
    static constexpr std::uint32_t BACK_WALL = 0x8A8A8A;
    static constexpr std::uint32_t SIDE_WALL = 0x2A2A2A;
    static constexpr std::uint32_t OTHER = 0x404040;

    std::vector<std::string> fetched;

    TowerImages() {
        ImageSource::install([this](const std::string& key) -> vh::Ref<vh::DisplayObject> {
            fetched.push_back(key);
            auto [w, h] = sizeOf(key);
            auto s = vh::make<vh::Shape>();
            s->graphics().beginFill(colourOf(key));
            s->graphics().drawRect(0, 0, w, h);
            s->graphics().endFill();
            s->setName(key);
            return s;
        });
    }
    ~TowerImages() { ImageSource::reset(); }

    static bool isSideWall(const std::string& key) {
        return key.rfind("lv1_left", 0) == 0 || key.rfind("lv1_right", 0) == 0 || key == "lv2_left" ||
               key == "lv2_right";
    }
    static std::uint32_t colourOf(const std::string& key) {
        if (isSideWall(key)) return SIDE_WALL;
        if (key.rfind("lv", 0) == 0 || key == "startbg") return BACK_WALL;
        return OTHER;
    }

    static std::pair<double, double> sizeOf(const std::string& key) {
        static const std::map<std::string, std::pair<double, double>> sizes = {
            {"pipe", {48, 240}}, {"chain", {28, 280}}, {"torch", {64, 128}}, {"cloud", {200, 96}},
            {"lv1_left0", {144, 1200}}, {"lv1_right0", {164, 1200}}, {"lv2_left", {124, 1200}},
            {"lv2_right", {96, 1200}}};
        if (auto it = sizes.find(key); it != sizes.end()) return it->second;
        if (key.rfind("lv", 0) == 0 || key == "startbg") return {860, 1200};
        return {40, 40};
    }
};

}  // namespace varnholt::test
