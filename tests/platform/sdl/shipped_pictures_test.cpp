/*
 * Loads each picture on a list of names, plus one per board name, through a SpriteCache on the
 * shipped folder, and reports those that give no texture.
 */
#include "platform/sdl/sprite_cache.h"

#include "progress/settings_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace semailles::platform::sdl {
namespace {

// Every picture the game asks for by name is shipped and can be read.
TEST(ShippedPicturesTest, EveryBoardAndSpriteLoads) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
    RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    SpriteCache sprites(SEMAILLES_SHIPPED_PICTURES);
    std::vector<std::string> names = {"plateaux/vide", "ui/hole", "ui/seed", "ui/shadow", "ui/star", "ui/gauge",
                                      "ui/gold", "ui/panel", "ui/button", "ui/field", "ui/undo", "ui/pause",
                                      "eighth3", "muteMusique", "loudspeaker11", "muteEffet"};
    // Board pictures are named after the boards, so a new entry in boardNames needs a picture
    // under plateaux/ as well.
    for (std::string_view board : progress::keys::boardNames) names.push_back("plateaux/" + std::string(board));
    // EXPECT rather than ASSERT lets the loop go on, so one run names all the missing pictures.
    for (const std::string& name : names) EXPECT_NE(sprites.texture(renderer.get(), name, 200, 100), nullptr) << name;
}

} // namespace
} // namespace semailles::platform::sdl
