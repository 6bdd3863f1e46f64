#pragma once

#include "platform/sdl/scene_renderer.h"
#include "platform/sdl/sdl_handles.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace semailles::platform::sdl {

// Keeps the first still part of a frame's draw list in a texture, so that a frame in which
// only later objects move copies that texture and draws just the rest. An item that changes
// inside the kept part, or a new size, makes the texture again from what stayed still since
// the last frame; it grows again when much more stays still.
class StillLayer {
public:
    using DrawItems = std::function<void(std::span<const DrawItem>)>;

    // Paints `items` on the renderer's current target of `width` x `height`, cleared to black
    // and clipped to `clip`, as drawing them all with `draw` would.
    void paint(SDL_Renderer* renderer, int width, int height, const SDL_Rect& clip, std::span<const DrawItem> items,
               const DrawItems& draw);
    // True when the last paint made the texture again (and so drew every item).
    bool rebuilt() const { return rebuilt_; }
    std::size_t kept() const { return kept_.size(); }

private:
    bool rebuild(SDL_Renderer* renderer, int width, int height, const SDL_Rect& clip, std::span<const DrawItem> items,
                 const DrawItems& draw);

    TexturePtr texture_;
    int width_ = 0, height_ = 0;
    SDL_Rect clip_{};
    std::vector<std::uint64_t> kept_;     // looks of the items in the texture
    std::vector<std::uint64_t> previous_; // looks of the last frame's items
    int framesSinceRebuild_ = 0;
    bool rebuilt_ = false;
};

} // namespace semailles::platform::sdl
