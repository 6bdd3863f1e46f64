// Every screen of the game in every language: no label's text spills out of its box or is cut, even
// hidden ones (panels that open later), at the smallest size the window would draw it.
#include "app/game/game_wiring.h"
#include "frontend/games/sign_in_panel.h"
#include "frontend/lang/lang_state.h"
#include "frontend/menus/scene_names.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/ui/text.h"
#include "platform/headless/headless_driver.h"
#include "platform/sdl/font_finder.h"
#include "platform/sdl/label_overflow.h"
#include "progress/settings_keys.h"

#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace semailles::app {
namespace {

using Screen = std::tuple<const char*, const char*>; // scene, language

class LabelsFit : public ::testing::TestWithParam<Screen> {
  protected:
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0); }
    static void TearDownTestSuite() { TTF_Quit(); }
};

TEST_P(LabelsFit, NoTextOverflowsItsBox) {
    const auto [scene, language] = GetParam();
    std::string error;
    const auto fonts = platform::sdl::findFonts(error);
    ASSERT_TRUE(fonts) << error;
    platform::sdl::LabelPainter labels(*fonts);

    platform::HeadlessDriver driver;
    auto& engine = driver.engine();
    engine.settings().setString(progress::keys::hommage, "done");
    engine.state<frontend::LangState>().langueChoisie = language;
    wireGame(engine, SEMAILLES_SOURCE_ASSETS, Device::Recording);
    ASSERT_TRUE(driver.loadScene(scene));
    driver.advance(3); // what the screen writes once it has started
    for (const auto& overflow : platform::sdl::labelsThatOverflow(engine, labels))
        ADD_FAILURE() << scene << " in " << language << ": " << overflow.object << " \"" << overflow.text
                      << "\"";
}

TEST_F(LabelsFit, TheGamesSignInPanelFitsWhateverItSays) {
    std::string error;
    const auto fonts = platform::sdl::findFonts(error);
    ASSERT_TRUE(fonts) << error;
    platform::sdl::LabelPainter labels(*fonts);
    using Problem = platform::SignInPrompt::Problem;
    for (const char* language : {"French", "English", "Spanish", "Japanese", "Russian"}) {
        for (Problem problem :
             {Problem::None, Problem::NameTaken, Problem::NameRefused, Problem::Unreachable}) {
            platform::HeadlessDriver driver;
            auto& engine = driver.engine();
            engine.settings().setString(progress::keys::hommage, "done");
            engine.state<frontend::LangState>().langueChoisie = language;
            wireGame(engine, SEMAILLES_SOURCE_ASSETS, Device::Recording);
            ASSERT_TRUE(driver.loadScene(frontend::kSceneMap));
            frontend::SignInPanel(engine).askName(problem, [](std::optional<std::string>) {});
            driver.frames(1);
            for (const auto& overflow : platform::sdl::labelsThatOverflow(engine, labels))
                ADD_FAILURE() << "sign-in panel in " << language << ": " << overflow.object << " \""
                              << overflow.text << "\"";
        }
    }
}

TEST_F(LabelsFit, ALabelTooLongForItsBoxIsReported) {
    std::string error;
    const auto fonts = platform::sdl::findFonts(error);
    ASSERT_TRUE(fonts) << error;
    platform::sdl::LabelPainter labels(*fonts);
    platform::HeadlessDriver driver;
    driver.engine().registry().add("Etiquettes", [](platform::Scene& scene) {
        auto& root = scene.createObject("Racine");
        auto add = [&](const char* name, const char* text, platform::Vec2 size) {
            auto& label = root.createChild(name);
            label.transform.size = size;
            label.addComponent<platform::Text>(text).fontSize = 24;
        };
        add("Court", "Disposition", {200, 40});
        add("Long", "Disposition des graines", {120, 30}); // one line too wide, no room to wrap
        add("Enroulee", "Une phrase qui se replie sur deux lignes", {260, 80}); // wraps, fits
        add("Cachee", "Un texte bien trop long pour sa petite boite", {80, 30});
        root.findDescendant("Cachee")->setActive(false);
    });
    ASSERT_TRUE(driver.loadScene("Etiquettes"));
    std::vector<std::string> names;
    for (const auto& overflow : platform::sdl::labelsThatOverflow(driver.engine(), labels))
        names.push_back(overflow.object);
    EXPECT_EQ(names, (std::vector<std::string>{"Long", "Cachee"}));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, LabelsFit,
    ::testing::Combine(::testing::Values(frontend::kSceneSplashRca, frontend::kSceneAds,
                                         frontend::kSceneMainMenu, frontend::kSceneMap,
                                         frontend::kSceneNiveau, frontend::kSceneMenuEncyclopedie,
                                         frontend::kSceneAstuces, frontend::kSceneJeu,
                                         frontend::kSceneClassements, frontend::kSceneReussites),
                       ::testing::Values("French", "English", "Spanish", "Japanese", "Russian")),
    [](const auto& info) {
        std::string name = std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param);
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

} // namespace
} // namespace semailles::app
