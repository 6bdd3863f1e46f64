/*
 * Proves that keeping unchanged parts of the scene in a still layer does not alter the result. One
 * engine scene goes through a list of changes; after each, a painter with the layer and a painter
 * without it draw the same frame, and their pictures must match byte for byte. A last check makes
 * sure the layer was really reused at least once, since a layer rebuilt on every frame would pass
 * the comparison too.
 */
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/headless/headless_driver.h"
#include "platform/sdl/camera_fitter.h"
#include "platform/sdl/canvas_painter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace semailles::platform::sdl {
namespace {

// Two painters on two software pictures: one keeps the still layer, one draws everything.
struct Picture {
    // The order of these three matters: the renderer is built from the surface, and destruction in
    // reverse drops the painter first.
    SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, canvasWidth, canvasHeight, 32, SDL_PIXELFORMAT_ARGB8888)};
    RendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};
    std::unique_ptr<CanvasPainter> painter;
    explicit Picture(bool stillLayer) {
        std::string error;
        // GoogleTest's ASSERT macros cannot be used in a constructor, so a failed creation just
        // leaves painter null. The test checks both painters before it paints.
        painter = CanvasPainter::create(SEMAILLES_TEST_PICTURES, error);
        if (painter && stillLayer) painter->keepStillLayer();
    }
    void paint(const Engine& engine, const PointerFeedback& feedback) {
        painter->paint(renderer.get(), engine, feedback);
        SDL_RenderPresent(renderer.get());
    }
    // Comparing raw memory works because both surfaces have the same size and format. It has no
    // tolerance: a difference of one in one channel fails.
    bool operator==(const Picture& other) const {
        return std::memcmp(surface->pixels, other.surface->pixels,
                           static_cast<std::size_t>(surface->pitch) * canvasHeight) == 0;
    }
};

GameObject& image(GameObject& object, Vec3 at, Vec2 size, Color color, std::string sprite = "carre") {
    object.transform.position = at;
    object.transform.size = size;
    object.addComponent<Image>(std::move(sprite)).color = color;
    return object;
}

TEST(StillLayerTest, TheKeptPictureEqualsAWholeRedrawThroughEveryChange) {
    HeadlessDriver driver;
    Engine& engine = driver.engine();
    image(engine.createObject("Fond"), {640, 360, 0}, {1280, 720}, {1, 1, 1, 1}, "");
    auto& board = image(engine.createObject("Plateau"), {640, 360, 0}, {900, 500}, {0.6f, 0.4f, 0.2f, 1});
    std::vector<GameObject*> seeds;
    // Seeds sit 70 apart and are 40 wide, from x = -400 to 370 relative to the board, within its
    // half width of 450. They are partly transparent, so a seed painted twice over itself would
    // look different.
    for (int i = 0; i < 12; ++i)
        seeds.push_back(&image(board.createChild("Pion" + std::to_string(i)), {-400.0f + 70 * i, 0, 0}, {40, 40},
                               {0.2f, 0.2f, 0.9f, 0.7f}));
    auto& label = engine.createObject("Compte");
    label.transform.position = {640, 80, 0};
    label.transform.size = {400, 60};
    auto& text = label.addComponent<Text>("32");
    auto& button = image(engine.createObject("Bouton"), {1100, 650, 0}, {160, 60}, {0.3f, 0.8f, 0.3f, 1});
    auto& control = button.addComponent<Button>();
    auto& popup = image(engine.createObject("Popup"), {300, 600, 0}, {200, 100}, {1, 1, 0, 0.8f});

    Picture kept(true), whole(false);
    ASSERT_TRUE(kept.painter && whole.painter);
    // The steps change this object through their captures, so the button stays hovered from its
    // step to the end.
    PointerFeedback feedback;
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // Changes add up and their order counts: seed 6 must be hidden before it shows again, and no
    // step after the board is destroyed may touch the board or its seeds. The steps without a
    // change give the layer a chance to be reused.
    const Step steps[] = {
        {"the first picture", [] {}},
        {"nothing moved", [] {}},
        {"the last seed moves", [&] { seeds[11]->transform.position.y += 30; }},
        {"it moves on", [&] { seeds[11]->transform.position.y += 30; }},
        {"an early seed moves", [&] { seeds[1]->transform.position.x += 12; }},
        {"a seed turns and shrinks", [&] { seeds[4]->transform.rotation.z = 45, seeds[4]->transform.scale = {0.5f, 0.5f, 1}; }},
        {"a seed hides", [&] { seeds[6]->setActive(false); }},
        {"the board is re-tinted", [&] { board.getComponent<Image>()->color = {0.3f, 0.5f, 0.2f, 1}; }},
        {"the count changes", [&] { text.text = "31"; }},
        {"the button is hovered", [&] { feedback.hovered = &control; }},
        {"the button cannot be used", [&] { control.interactable = false; }},
        {"the popup fills by half", [&] { popup.getComponent<Image>()->fillAmount = 0.5f; }},
        {"seed 6 shows again", [&] { seeds[6]->setActive(true); }},
        {"a seed is added", [&] { image(board.createChild("Pion12"), {0, 100, 0}, {40, 40}, {1, 0, 0, 1}); }},
        {"the board goes", [&] { board.destroy(); }},
        {"after it", [] {}},
    };
    bool keptAndReused = false;
    for (const Step& step : steps) {
        step.change();
        // A single engine frame serves both painters, so they draw exactly the same state.
        driver.frames(1);
        kept.paint(engine, feedback);
        whole.paint(engine, feedback);
        EXPECT_TRUE(kept == whole) << step.what;
        const StillLayer& layer = *kept.painter->stillLayer();
        // Once true it stays true: one step where the layer was not rebuilt and held something is
        // enough.
        keptAndReused = keptAndReused || (!layer.rebuilt() && layer.kept() > 0);
    }
    EXPECT_TRUE(keptAndReused) << "the kept layer was never used as it was";
}

} // namespace
} // namespace semailles::platform::sdl
