// A window drawn by the display's own renderer shows what the software picture (screenshots) shows: a
// translucent plain rectangle dims what lies under it instead of covering it. Needs a display; the
// `accelerated_window` test runs it under a private virtual X server.
#include "platform/headless/headless_driver.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/ui/image.h"
#include "platform/sdl/canvas_painter.h"
#include "platform/sdl/sdl_handles.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <vector>

namespace semailles::platform::sdl {
namespace {

struct Picture {
    std::vector<Uint32> pixels;
    Uint8 channel(int x, int y, int shift) const { return (pixels[static_cast<std::size_t>(y) * 1280 + x] >> shift) & 0xff; }
};

Picture readBack(SDL_Renderer* renderer) {
    Picture p{std::vector<Uint32>(1280 * 720)};
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, p.pixels.data(), 1280 * 4);
    return p;
}

// A light picture half covered by the dimmed cover the match's panels sit on.
void buildScene(Scene& scene) {
    GameObject& back = scene.createObject("Fond");
    back.transform.position = {640, 360, 0};
    back.transform.size = {1280, 720};
    back.addComponent<Image>().color = {0.9f, 0.8f, 0.6f, 1};
    GameObject& cover = scene.createObject("Voile");
    cover.sortOrder = 1;
    cover.transform.position = {320, 360, 0};
    cover.transform.size = {640, 720};
    cover.addComponent<Image>().color = {0, 0, 0, 0.45f};
}

TEST(AcceleratedWindow, DrawsTranslucentRectanglesAsTheSoftwarePictureDoes) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    HeadlessDriver driver;
    driver.engine().registry().add("Voile", buildScene);
    ASSERT_TRUE(driver.loadScene("Voile"));

    std::string error;
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888));
    RendererPtr software(SDL_CreateSoftwareRenderer(surface.get()));
    Picture expected;
    {
        auto painter = CanvasPainter::create(SEMAILLES_SHIPPED_PICTURES, error);
        ASSERT_TRUE(painter) << error;
        painter->paint(software.get(), driver.engine(), {});
        expected = readBack(software.get());
    }

    WindowPtr window(SDL_CreateWindow("test", 0, 0, 1280, 720, SDL_WINDOW_HIDDEN));
    ASSERT_TRUE(window) << SDL_GetError();
    RendererPtr accelerated(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE));
    if (!accelerated) GTEST_SKIP() << "no accelerated renderer: " << SDL_GetError();
    Picture shown;
    {
        auto painter = CanvasPainter::create(SEMAILLES_SHIPPED_PICTURES, error);
        ASSERT_TRUE(painter) << error;
        painter->paint(accelerated.get(), driver.engine(), {});
        shown = readBack(accelerated.get());
    }
    for (auto [x, y] : std::array<std::pair<int, int>, 4>{{{100, 100}, {600, 700}, {700, 100}, {1200, 600}}})
        for (int shift : {0, 8, 16})
            EXPECT_NEAR(shown.channel(x, y, shift), expected.channel(x, y, shift), 3) << x << "," << y;
    // The cover dims, it does not hide.
    EXPECT_GT(shown.channel(100, 100, 16), 100);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace
} // namespace semailles::platform::sdl
