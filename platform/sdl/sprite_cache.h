#pragma once

#include "platform/sdl/sdl_handles.h"

#include <filesystem>
#include <map>
#include <string>
#include <utility>

namespace semailles::platform::sdl {

// Pictures by sprite name: "plateaux/default" is <folder>/plateaux/default.svg (or .png),
// rasterized at about the size it is drawn (in steps, so that a growing picture is not
// redrawn every frame) and kept. A missing picture is remembered as missing: nullptr.
class SpriteCache {
public:
    explicit SpriteCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    SDL_Texture* texture(SDL_Renderer* renderer, const std::string& sprite, float drawnWidth, float drawnHeight);

private:
    std::filesystem::path folder_;
    std::map<std::pair<std::string, int>, TexturePtr> textures_;
};

// The step a picture drawn `size` pixels wide is rasterized at.
int rasterStep(float size);

} // namespace semailles::platform::sdl
