/*
 * Paints small scenes with SDL's software renderer into a surface in memory and reads pixels back
 * to check what was drawn. The usual path is to add objects over a white backdrop, run one engine
 * frame, paint, present, then compare colours or count dark pixels. One canvas unit is one pixel
 * here, so the expected places follow directly from positions and sizes. The label test measures
 * rendered text instead, and the test with bars paints to a taller surface of its own.
 */
#include "platform/sdl/canvas_painter.h"

#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/headless/headless_driver.h"
#include "platform/sdl/camera_fitter.h"

#include <gtest/gtest.h>

namespace semailles::platform::sdl {
namespace {

// Channels are ints, so adding three of them (up to 765) or taking differences cannot wrap as
// 8-bit values would.
struct Rgb {
    int r, g, b;
};

// Draws a scene of the test's making into a 1280 x 720 surface in software.
class SceneRendererTest : public ::testing::Test {
protected:
    // The white rectangle is created first and covers the whole canvas. Tests rely on objects made
    // later, at the same sort order, being drawn over it.
    void SetUp() override {
        std::string error;
        // The pixel format must stay ARGB8888, because pixel() reads 32-bit values and takes red
        // from bits 16 to 23, green from 8 to 15 and blue from 0 to 7.
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, canvasWidth, canvasHeight, 32, SDL_PIXELFORMAT_ARGB8888));
        renderer.reset(SDL_CreateSoftwareRenderer(surface.get()));
        ASSERT_TRUE(renderer) << SDL_GetError();
        painter = CanvasPainter::create(SEMAILLES_TEST_PICTURES, error);
        ASSERT_TRUE(painter) << error;
        auto& white = driver.engine().createObject("Fond");
        white.transform.position = {640, 360, 0};
        white.transform.size = {1280, 720};
        white.addComponent<Image>();
    }
    // The position is the centre of the rectangle, relative to the parent when there is one: at
    // (200, 200) with size 100 x 100 it covers 150 to 250 both ways. The returned reference lets a
    // test change the fill or the sort order before drawing.
    GameObject& image(GameObject* parent, const char* name, Vec3 at, Vec2 size, Color color, std::string sprite = "") {
        auto& object = parent ? parent->createChild(name) : driver.engine().createObject(name);
        object.transform.position = at;
        object.transform.size = size;
        object.addComponent<Image>(std::move(sprite)).color = color;
        return object;
    }
    // A big black T at (800, y) and one turned half round at (1050, y).
    void lettresT(float y) {
        // Each label fills a 160 x 160 box round its centre, so with y = 500 the first covers x
        // 720 to 880 and y 420 to 580. The ink() rectangles in the tests are the top and bottom 60
        // rows of these boxes.
        for (auto [name, x, turned] : {std::tuple{"Droit", 800.0f, false}, std::tuple{"Retourne", 1050.0f, true}}) {
            auto& label = driver.engine().createObject(name);
            label.transform.position = {x, y, 0};
            label.transform.size = {160, 160};
            if (turned) label.transform.rotation.z = 180;
            auto& text = label.addComponent<Text>("<b>T</b>");
            text.fontSize = 120;
            text.color = {0, 0, 0, 1};
        }
    }
    // Anything a test changes in the scene must be set before this call, since the pixels read
    // afterwards are those of this one painting.
    void draw(const PointerFeedback& feedback = {}) {
        driver.frames(1);
        painter->paint(renderer.get(), driver.engine(), feedback);
        SDL_RenderPresent(renderer.get());
    }
    Rgb pixel(int x, int y) const {
        // The pitch counts bytes, so the row is found through a byte pointer before being read as
        // 32-bit pixels.
        auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        Uint32 v = reinterpret_cast<const Uint32*>(row)[x];
        return {static_cast<int>((v >> 16) & 255), static_cast<int>((v >> 8) & 255), static_cast<int>(v & 255)};
    }
    // Dark pixels in a rectangle of the picture.
    int ink(int left, int top, int right, int bottom) const {
        // A pixel counts when its channels add up to less than 300 of 765: black does, white does
        // not, and neither does a mid-grey edge of 128 (384). The right and bottom bounds are
        // excluded.
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (Rgb p = pixel(x, y); p.r + p.g + p.b < 300) ++count;
        return count;
    }

    // Members are destroyed in reverse order: the painter with its textures, then the renderer,
    // then the surface it draws into, then the engine. Reordering them would destroy the renderer
    // or its target under something that still uses it.
    HeadlessDriver driver;
    SurfacePtr surface;
    RendererPtr renderer;
    std::unique_ptr<CanvasPainter> painter;
};

// The tolerance of 3 per channel absorbs rounding in blending, for example 127.5 stored as 127 or
// 128.
void expectColor(Rgb actual, Rgb expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 3) << what;
    EXPECT_NEAR(actual.g, expected.g, 3) << what;
    EXPECT_NEAR(actual.b, expected.b, 3) << what;
}

TEST_F(SceneRendererTest, DrawsColoursAlphaAndFillAmounts) {
    image(nullptr, "Rouge", {200, 200, 0}, {100, 100}, {1, 0, 0, 1});
    // Half blue over white gives red and green 0 x 0.5 + 255 x 0.5 = 127.5, while blue stays at
    // 255.
    image(nullptr, "Bleu", {500, 200, 0}, {100, 100}, {0, 0, 1, 0.5f});
    auto& bar = image(nullptr, "Barre", {800, 200, 0}, {200, 40}, {0, 1, 0, 1});
    // The bar covers x 700 to 900, so a fill of 0.5 keeps 700 to 800: 750 is green and 850 shows
    // the backdrop.
    bar.getComponent<Image>()->fillAmount = 0.5f;
    auto& column = image(nullptr, "Colonne", {1000, 200, 0}, {40, 200}, {0, 0, 0, 1});
    column.getComponent<Image>()->fillMethod = FillMethod::Vertical;
    // The column covers y 100 to 300 and fills from the bottom, so a quarter keeps y 250 to 300:
    // 290 is black and 200 is not.
    column.getComponent<Image>()->fillAmount = 0.25f;
    auto& empty = image(nullptr, "Vide", {1150, 200, 0}, {40, 40}, {0, 0, 0, 1});
    empty.getComponent<Image>()->fillAmount = 0;
    draw();

    expectColor(pixel(200, 200), {255, 0, 0}, "opaque red");
    expectColor(pixel(260, 200), {255, 255, 255}, "beside it, the background");
    expectColor(pixel(500, 200), {127, 127, 255}, "half-transparent blue over white");
    expectColor(pixel(750, 200), {0, 255, 0}, "the filled left half");
    expectColor(pixel(850, 200), {255, 255, 255}, "the unfilled right half");
    expectColor(pixel(1000, 290), {0, 0, 0}, "the bottom quarter of a vertical fill");
    expectColor(pixel(1000, 200), {255, 255, 255}, "above the vertical fill");
    expectColor(pixel(1150, 200), {255, 255, 255}, "nothing drawn at fill 0");
}

TEST_F(SceneRendererTest, TurnsChildrenAndLabelsWithTheirParents) {
    auto& pivot = driver.engine().createObject("Pivot");
    pivot.transform.position = {300, 500, 0};
    pivot.transform.rotation.z = 180;
    // The offset (100, 0) turned by 180 degrees becomes (-100, 0), which puts the child at (200,
    // 500) instead of (400, 500).
    image(&pivot, "Orange", {100, 0, 0}, {40, 40}, {1, 0.5f, 0, 1});
    lettresT(500);
    draw();

    expectColor(pixel(200, 500), {255, 128, 0}, "the child, turned to the parent's left");
    expectColor(pixel(400, 500), {255, 255, 255}, "nothing on the parent's right");
    // A T has its bar at the top; turned, at the bottom.
    EXPECT_GT(ink(720, 420, 880, 480), 2 * ink(720, 520, 880, 580));
    EXPECT_GT(ink(970, 520, 1130, 580), 2 * ink(970, 420, 1130, 480));
}

// A picture shown half a turn round puts every object at the opposite point and still draws every text
// upright, whichever way the scene turned it.
TEST_F(SceneRendererTest, ATurnedPictureDrawsItsTextsUpright) {
    // Half a turn sends (x, y) to (1280 - x, 720 - y), so this square moves from (100, 100) to
    // (1180, 620).
    image(nullptr, "Orange", {100, 100, 0}, {40, 40}, {1, 0.5f, 0, 1});
    lettresT(200);
    // These are the steps of draw() written out, because draw() has no way to pass a viewport.
    driver.frames(1);
    Viewport v;
    v.turned = true;
    painter->paint(renderer.get(), driver.engine(), {}, v);
    SDL_RenderPresent(renderer.get());

    expectColor(pixel(1180, 620), {255, 128, 0}, "the top-left square at the bottom right");
    expectColor(pixel(100, 100), {255, 255, 255}, "nothing left where it stands on the canvas");
    // The labels at (480, 520) and (230, 520), both with their bar at the top.
    EXPECT_GT(ink(400, 440, 560, 500), 2 * ink(400, 540, 560, 600));
    // This is the label the scene itself had turned. Adding the two half turns up would make it
    // upright by chance, but the one above would then stand on its head, so both are checked.
    EXPECT_GT(ink(150, 440, 310, 500), 2 * ink(150, 540, 310, 600));
}

TEST_F(SceneRendererTest, PicturesByNameAndAPlainRectangleForAMissingOne) {
    // The file supplies the yellow, since the Image colour given here is white.
    image(nullptr, "Carre", {200, 300, 0}, {80, 80}, Color::white(), "carre");
    image(nullptr, "Absent", {400, 300, 0}, {80, 80}, {1, 0, 1, 1}, "nulle/part");
    // Plain cyan shows that the painter fell back to the rectangle, just as it does for a missing
    // picture.
    image(nullptr, "Evasion", {600, 300, 0}, {80, 80}, {0, 1, 1, 1}, "../pictures/carre");
    draw();
    expectColor(pixel(200, 300), {255, 255, 0}, "the SVG picture");
    expectColor(pixel(400, 300), {255, 0, 255}, "the Image colour where the picture is missing");
    expectColor(pixel(600, 300), {0, 255, 255}, "a name leaving the pictures folder is not loaded");
}

TEST_F(SceneRendererTest, ButtonsLightUnderThePointerDarkenWhenPressedAndFadeOutOfUse) {
    struct Case {
        const char* what;
        bool hovered, pressed, usable;
        int grey; // of a 0.5 grey button over white
    };
    // The last grey follows from the pressed one: the same darkened 99 at half opacity over white
    // gives (99 + 255) / 2 = 177.
    const Case cases[] = {
        {"at rest", false, false, true, 128},
        {"under the pointer", true, false, true, 143},
        {"pressed", true, true, true, 99},
        {"out of use", false, false, false, 177}, // darker, half transparent
    };
    auto& object = image(nullptr, "Bouton", {640, 360, 0}, {100, 60}, {0.5f, 0.5f, 0.5f, 1});
    auto& button = object.addComponent<Button>();
    for (const Case& c : cases) {
        // One button serves all the cases, so its state is set again each time. The opaque
        // backdrop covers the previous drawing, which keeps the half-transparent case from
        // blending with it.
        button.interactable = c.usable;
        draw({c.hovered ? &button : nullptr, c.pressed ? &button : nullptr});
        expectColor(pixel(640, 360), {c.grey, c.grey, c.grey}, c.what);
    }
}

TEST_F(SceneRendererTest, LabelsInBoldJapaneseAndWrapped) {
    std::string error;
    auto fonts = findFonts(error);
    ASSERT_TRUE(fonts) << error;
    ASSERT_TRUE(fonts->japanese) << "the Japanese face (fonts-noto-cjk)";
    LabelPainter labels(*fonts);
    // The lambda returns the whole label, from which the checks take width, height or texture. A
    // wrap of 0 sets no width limit.
    auto width = [&](const char* text, int wrap = 0) { return labels.label(renderer.get(), text, 40, wrap, LineAlign::Left); };
    EXPECT_GT(width("<b>Semailles</b>").width, width("Semailles").width) << "bold runs are drawn bold";
    // Full-width characters from the Japanese face, not narrow boxes of the Latin one.
    EXPECT_GE(width("日本語").width, 3 * 36);
    EXPECT_GT(width("посев").width, 0);
    auto oneLine = width("quatre rangées de huit trous");
    auto wrapped = width("quatre rangées de huit trous", 200);
    EXPECT_LE(wrapped.width, 200);
    EXPECT_GE(wrapped.height, 2 * oneLine.height);
    // Empty text gives no texture at all, so code drawing a label has to expect null.
    EXPECT_EQ(width("").texture, nullptr);
}

TEST_F(SceneRendererTest, FitsThePictureBetweenBarsThatNothingSpillsInto) {
    image(nullptr, "Rouge", {200, 200, 0}, {100, 100}, {1, 0, 0, 1});
    // It covers y -60 to 40 on the canvas, which is 80 to 180 on the tall surface. Only 140 to 180
    // may show, so 145 is blue and 135 stays black.
    image(nullptr, "Debordant", {640, -10, 0}, {100, 100}, {0, 0, 1, 1}); // half above the picture
    SurfacePtr tall(SDL_CreateRGBSurfaceWithFormat(0, 1280, 1000, 32, SDL_PIXELFORMAT_ARGB8888));
    RendererPtr tallRenderer(SDL_CreateSoftwareRenderer(tall.get()));
    std::string error;
    // The fixture's painter is not reused, because an SDL texture can be drawn only by the
    // renderer that made it.
    auto tallPainter = CanvasPainter::create(SEMAILLES_TEST_PICTURES, error); // its textures go before its renderer
    ASSERT_TRUE(tallPainter) << error;
    driver.frames(1);
    // The width fits at scale 1, and the 280 spare rows are split into bars of 140 above and
    // below.
    tallPainter->paint(tallRenderer.get(), driver.engine(), {}, fitPicture(1280, 1000));
    SDL_RenderPresent(tallRenderer.get());
    auto at = [&](int x, int y) {
        Uint32 v = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(tall->pixels) + y * tall->pitch)[x];
        return Rgb{static_cast<int>((v >> 16) & 255), static_cast<int>((v >> 8) & 255), static_cast<int>(v & 255)};
    };
    expectColor(at(200, 340), {255, 0, 0}, "canvas (200, 200) lands 140 pixels down");
    expectColor(at(640, 145), {0, 0, 255}, "the part inside the picture");
    expectColor(at(640, 135), {0, 0, 0}, "nothing drawn in the bar above");
    expectColor(at(640, 900), {0, 0, 0}, "the bar below");
}

TEST_F(SceneRendererTest, HigherSortOrderIsDrawnOnTop) {
    // The object meant to be on top is created first, so drawing in creation order alone would
    // leave green here and fail the test.
    auto& above = image(nullptr, "Dessus", {200, 650, 0}, {60, 60}, {0, 0, 0, 1});
    above.sortOrder = 2;
    image(nullptr, "Dessous", {200, 650, 0}, {60, 60}, {0, 1, 0, 1}).sortOrder = 1;
    draw();
    expectColor(pixel(200, 650), {0, 0, 0}, "the higher sort order");
}

} // namespace
} // namespace semailles::platform::sdl
