#pragma once

#include <vector>

#include "platform/core/PixelImage.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace vh {

// Plain SDL texture copies at integer positions, with no display tree: the yardstick that
// the renderer's benchmarks compare a frame against.
class RawBlitter {
public:
    explicit RawBlitter(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~RawBlitter();
    RawBlitter(const RawBlitter&) = delete;
    RawBlitter& operator=(const RawBlitter&) = delete;

    // Uploads a picture; returns its id, or -1 when the texture could not be made.
    int add(const PixelImage& picture);
    void clear(unsigned rgb);
    void copy(int id, int x, int y);
    void present();

private:
    SDL_Renderer* renderer_;
    struct Entry {
        SDL_Texture* texture;
        int w, h;
    };
    std::vector<Entry> textures_;
};

}  // namespace vh
