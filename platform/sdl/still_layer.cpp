#include "platform/sdl/still_layer.h"

#include <algorithm>

namespace semailles::platform::sdl {

namespace {

// The kept part grows only when this many more items (or a quarter of them) stayed still: a
// rebuild costs a whole frame.
constexpr std::size_t kGrowth = 16;
// Labels no longer drawn are dropped at rebuilds: make one this often even when nothing asks.
constexpr int kRefreshFrames = 240;

std::size_t stillSince(std::span<const DrawItem> items, const std::vector<std::uint64_t>& looks) {
    std::size_t n = std::min(items.size(), looks.size()), i = 0;
    while (i < n && items[i].look == looks[i]) ++i;
    return i;
}

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

} // namespace

void StillLayer::paint(SDL_Renderer* renderer, int width, int height, const SDL_Rect& clip,
                       std::span<const DrawItem> items, const DrawItems& draw) {
    const std::size_t still = stillSince(items, previous_);
    const bool sameTarget = texture_ && width == width_ && height == height_ && sameRect(clip, clip_);
    const bool keptIntact = sameTarget && stillSince(items, kept_) == kept_.size();
    const bool grown = still >= kept_.size() + std::max(kGrowth, items.size() / 4);
    rebuilt_ = !keptIntact || grown || ++framesSinceRebuild_ >= kRefreshFrames;
    previous_.clear();
    for (const DrawItem& item : items) previous_.push_back(item.look);

    std::span<const DrawItem> live = items;
    if (rebuilt_) {
        kept_.clear();
        if (still > 0 && rebuild(renderer, width, height, clip, items.first(still), draw)) {
            for (const DrawItem& item : items.first(still)) kept_.push_back(item.look);
            clip_ = clip;
        }
        framesSinceRebuild_ = 0;
    }
    if (!kept_.empty()) {
        // Opaque: the texture holds the cleared target with the kept items on it.
        SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer, texture_.get(), nullptr, nullptr);
        live = items.subspan(kept_.size());
    }
    draw(live);
}

bool StillLayer::rebuild(SDL_Renderer* renderer, int width, int height, const SDL_Rect& clip,
                         std::span<const DrawItem> items, const DrawItems& draw) {
    if (!SDL_RenderTargetSupported(renderer)) return false;
    if (!texture_ || width != width_ || height != height_) {
        texture_.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
        width_ = width;
        height_ = height;
    }
    if (!texture_) return false;
    SDL_Texture* screen = SDL_GetRenderTarget(renderer);
    if (SDL_SetRenderTarget(renderer, texture_.get()) != 0) return false;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_RenderClear(renderer);
    SDL_RenderSetClipRect(renderer, &clip);
    draw(items);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderTarget(renderer, screen);
    SDL_RenderSetClipRect(renderer, &clip);
    return true;
}

} // namespace semailles::platform::sdl
