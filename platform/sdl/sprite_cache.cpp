/*
 * Turns a sprite name and drawn size into a texture, loading it at most once per name and size
 * step. The cache owns the textures it returns, and its key leaves the renderer out, so one cache
 * goes with one renderer.
 */
#include "platform/sdl/sprite_cache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace semailles::platform::sdl {

int rasterStep(float size) {
    // Steps run 32, 48, 72, 108 and so on, so a size of 100 gives 108; the last is 2763, since
    // 1842 is still below 2048.
    int step = 32;
    while (step < size && step < 2048) step = step * 3 / 2;
    return step;
}

SDL_Texture* SpriteCache::texture(SDL_Renderer* renderer, const std::string& sprite, float w, float h) {
    if (sprite.empty() || sprite.find("..") != std::string::npos) return nullptr;
    int step = rasterStep(std::max(std::abs(w), std::abs(h)));
    auto key = std::make_pair(sprite, step);
    if (auto it = textures_.find(key); it != textures_.end()) return it->second.get();

    SurfacePtr surface;
    std::filesystem::path svg = folder_ / (sprite + ".svg");
    if (SDL_RWops* in = SDL_RWFromFile(svg.c_str(), "rb")) {
        // The longer side at the step, the other in proportion.
        bool wide = std::abs(w) >= std::abs(h);
        int sw = wide ? step : 0, sh = wide ? 0 : step;
        surface.reset(IMG_LoadSizedSVG_RW(in, sw, sh));
        // The SVG loader leaves the stream open, so it is closed here.
        SDL_RWclose(in);
    } else {
        surface.reset(IMG_Load((folder_ / (sprite + ".png")).c_str()));
    }
    TexturePtr texture;
    if (surface) {
        texture.reset(SDL_CreateTextureFromSurface(renderer, surface.get()));
        if (texture) {
            SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
        }
    }
    return (textures_[key] = std::move(texture)).get();
}

} // namespace semailles::platform::sdl
