/*
 * Turns each picture into a static texture whose index in textures_ is its id, then draws by id at
 * the texture's own size; the renderer is borrowed and must still exist when the destructor frees
 * the textures.
 */
#include "platform/backend/RawBlitter.h"

#include <SDL.h>

namespace vh {

RawBlitter::~RawBlitter() {
    for (Entry& e : textures_) SDL_DestroyTexture(e.texture);
}

int RawBlitter::add(const PixelImage& picture) {
    if (picture.empty()) return -1;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, picture.width,
                                       picture.height);
    if (!t) return -1;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // The pitch is in bytes, 4 per pixel with no padding: a 100-pixel row is 400.
    SDL_UpdateTexture(t, nullptr, picture.argb.data(), picture.width * 4);
    textures_.push_back({t, picture.width, picture.height});
    return static_cast<int>(textures_.size()) - 1;
}

void RawBlitter::clear(unsigned rgb) {
    SDL_SetRenderDrawColor(renderer_, (rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255, 255);
    SDL_RenderClear(renderer_);
}

void RawBlitter::copy(int id, int x, int y) {
    // A -1 from a failed add() draws nothing.
    if (id < 0 || id >= static_cast<int>(textures_.size())) return;
    const Entry& e = textures_[static_cast<std::size_t>(id)];
    SDL_Rect dst{x, y, e.w, e.h};
    SDL_RenderCopy(renderer_, e.texture, nullptr, &dst);
}

void RawBlitter::present() { SDL_RenderPresent(renderer_); }

}  // namespace vh
