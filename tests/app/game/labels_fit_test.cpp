// Every screen of the game in every language: no label's text spills out of its box or is cut, even
// hidden ones (panels that open later), at the smallest size the window would draw it.
#include "app/game/game_wiring.h"
#include "frontend/games/sign_in_panel.h"
#include "frontend/lang/keyed_text.h"
#include "frontend/lang/lang_state.h"
#include "frontend/menus/scene_names.h"
#include "match/seams/text_lookup.h"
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

// The game wired as it ships, showing the scene in the language, as it stands once started.
bool openInLanguage(platform::HeadlessDriver& driver, const char* scene, const char* language) {
    auto& engine = driver.engine();
    engine.settings().setString(progress::keys::hommage, "done");
    // The language is chosen before the scene is loaded, so the screen is built with it and no
    // label keeps a text from another language.
    engine.state<frontend::LangState>().langueChoisie = language;
    wireGame(engine, SEMAILLES_SOURCE_ASSETS, Device::recording());
    // Callers must assert on the result: after a failed load there would be no screen to measure,
    // and finding no overflow would mean nothing.
    if (!driver.loadScene(scene)) return false;
    driver.advance(3); // what the screen writes once it has started
    return true;
}

// SDL_ttf has to be started before a font is opened and stopped after the last use. Each test
// keeps its painter as a local, so it is gone before the suite ends. The TEST_F tests below share
// this fixture for that set-up alone. They have no parameter and must not call GetParam.
class LabelsFit : public ::testing::TestWithParam<Screen> {
  protected:
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0); }
    static void TearDownTestSuite() { TTF_Quit(); }
};

TEST_P(LabelsFit, NoTextOverflowsItsBox) {
    const auto [scene, language] = GetParam();
    std::string error;
    const auto fonts = platform::sdl::findFonts(error);
    // Without fonts nothing can be measured, so the test fails here with the finder's reason and
    // does not pass for want of labels.
    ASSERT_TRUE(fonts) << error;
    platform::sdl::LabelPainter labels(*fonts);

    platform::HeadlessDriver driver;
    auto& engine = driver.engine();
    ASSERT_TRUE(openInLanguage(driver, scene, language));
    // The failures are not fatal, so one run lists every label that spills on this screen.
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
        // Five languages by four problems makes twenty panels, each opened on a fresh driver so
        // that no earlier panel is still in the scene.
        for (Problem problem :
             {Problem::None, Problem::NameTaken, Problem::NameRefused, Problem::Unreachable}) {
            platform::HeadlessDriver driver;
            auto& engine = driver.engine();
            engine.settings().setString(progress::keys::hommage, "done");
            engine.state<frontend::LangState>().langueChoisie = language;
            wireGame(engine, SEMAILLES_SOURCE_ASSETS, Device::recording());
            ASSERT_TRUE(driver.loadScene(frontend::kSceneMap));
            // The panel object is a temporary, gone at the end of this statement. What is measured
            // is what it leaves in the scene. The callback ignores the name, since nobody answers
            // here.
            frontend::SignInPanel(engine).askName(problem, [](std::optional<std::string>) {});
            // Lets the scene go through an update with the panel in it before the labels are
            // measured.
            driver.frames(1);
            for (const auto& overflow : platform::sdl::labelsThatOverflow(engine, labels))
                ADD_FAILURE() << "sign-in panel in " << language << ": " << overflow.object << " \""
                              << overflow.text << "\"";
        }
    }
}

// Tests the measuring itself. If labelsThatOverflow found nothing whatever it was given, the other
// tests here would still pass.
TEST_F(LabelsFit, ALabelTooLongForItsBoxIsReported) {
    std::string error;
    const auto fonts = platform::sdl::findFonts(error);
    ASSERT_TRUE(fonts) << error;
    platform::sdl::LabelPainter labels(*fonts);
    platform::HeadlessDriver driver;
    driver.engine().registry().add("Etiquettes", [](platform::Scene& scene) {
        auto& root = scene.createObject("Racine");
        // Makes one label with its own box and a fixed font size of 24, so that only the text and
        // the box decide whether it fits. It is used only while the scene is being built, when the
        // root it refers to exists.
        auto add = [&](const char* name, const char* text, platform::Vec2 size) {
            auto& label = root.createChild(name);
            label.transform.size = size;
            label.addComponent<platform::Text>(text).fontSize = 24;
        };
        // The control case: the same first word as the next label, in a box with room for it.
        add("Court", "Disposition", {200, 40});
        add("Long", "Disposition des graines", {120, 30}); // one line too wide, no room to wrap
        add("Enroulee", "Une phrase qui se replie sur deux lignes", {260, 80}); // wraps, fits
        add("Cachee", "Un texte bien trop long pour sa petite boite", {80, 30});
        // Switched off after it is made, to show that a hidden label is measured like the others.
        root.findDescendant("Cachee")->setActive(false);
    });
    ASSERT_TRUE(driver.loadScene("Etiquettes"));
    std::vector<std::string> names;
    for (const auto& overflow : platform::sdl::labelsThatOverflow(driver.engine(), labels))
        names.push_back(overflow.object);
    // The comparison is exact, order included: the two that fit must be missing, and the hidden
    // one must follow the visible one as it does in the scene.
    EXPECT_EQ(names, (std::vector<std::string>{"Long", "Cachee"}));
}

// The shop's and the hub's labels that change their text as the player goes, with every text they take.
class ChangingLabelsFit : public LabelsFit {};

TEST_P(ChangingLabelsFit, EveryTextALabelTakesFits) {
    const auto [scene, language] = GetParam();
    // A label's object name and the text keys the game may give it.
    struct Change {
        const char* label;
        std::vector<const char*> keys;
    };
    // Labels of both screens are listed together, and the loop skips those the current screen
    // lacks. The names must therefore match the scenes' objects exactly, because a label found on
    // neither screen is skipped without a failure. A new text for one of these labels is only
    // covered once its key is added here.
    const std::vector<Change> changes{
        {"TextMessageAchat",
         {"game.shop.dejapaye", "game.shop.montantok", "game.shop.montantnok", "game.shop.marchandbosslock",
          "game.shop.bigbosslock"}},
        {"BtnDebloquerText", {"game.shop.debloquer", "game.map.verrouiller"}},
        {"BtnPlateauText", {"game.shop.debloquer", "game.shop.utiliserplateau"}},
        {"TextEtatPlateau", {"game.shop.dejapaye", "game.shop.montantok", "game.shop.montantnok"}},
        {"TextNotification", {"game.shop.articledebloque", "game.shop.plateauremplace"}},
        {"TextBulle",
         {"game.shop.undo", "game.shop.modeonline", "game.shop.bossmarchand", "game.shop.chat",
          "game.shop.bigboss", "game.shop.pieces", "game.shop.motifs", "game.shop.alerteverte",
          "game.shop.facebook", "game.shop.defi4", "game.shop.defi5", "game.shop.defi6",
          "game.shop.niveausage"}},
        {"TextTitrePlateau",
         {"game.shop.prov0", "game.shop.prov1", "game.shop.prov2", "game.shop.prov3", "game.shop.prov4",
          "game.shop.prov5", "game.shop.prov6", "game.shop.prov7", "game.shop.prov8", "game.shop.prov9",
          "game.shop.prov10", "game.shop.prov11", "game.shop.prov12"}},
        {"TextTitreAchat",
         {"game.shop.titre0", "game.shop.titre1", "game.shop.titre2", "game.shop.titre3", "game.shop.titre4",
          "game.shop.titre7", "game.shop.titre8", "game.shop.titre9", "game.shop.titre10",
          "game.shop.titre11", "game.shop.titre12"}},
        {"TextMessageKpa", {"game.map.kpasuffisant", "game.map.videokap"}},
    };
    std::string error;
    const auto fonts = platform::sdl::findFonts(error);
    ASSERT_TRUE(fonts) << error;
    platform::sdl::LabelPainter labels(*fonts);
    platform::HeadlessDriver driver;
    auto& engine = driver.engine();
    ASSERT_TRUE(openInLanguage(driver, scene, language));
    for (const Change& change : changes) {
        // Inactive objects are searched too, since some of these labels sit in panels that are
        // closed when the screen starts.
        platform::GameObject* object = engine.findIncludingInactive(change.label);
        if (!object) continue; // a label of the other screen
        auto* keyed = object->getComponent<frontend::KeyedText>();
        // These labels get their text from a key, so one without a KeyedText could not be given
        // the texts below.
        ASSERT_TRUE(keyed) << change.label;
        for (const char* key : change.keys) {
            // Changing the key alone does not change what is drawn. apply() writes the key's text
            // into the label, replacing the previous one, so each text has to be measured before
            // the next is set.
            keyed->key = key;
            keyed->apply();
            // The whole scene is measured again each time, but only the label being changed is
            // reported. The others would repeat the same failure for every key.
            for (const auto& overflow : platform::sdl::labelsThatOverflow(engine, labels))
                if (overflow.object == change.label)
                    ADD_FAILURE() << language << ": " << key << " \"" << overflow.text << "\"";
        }
    }
}

// The guided match's boxes and bubbles with every text the guide puts in them.
TEST_F(LabelsFit, TheGuidedMatchsTextsFitTheirBoxes) {
    struct Change {
        const char* label;
        // Held as std::string and not as const char*, because numbered() builds some of the keys
        // and they must outlive the call.
        std::vector<std::string> keys;
    };
    // Builds the keys from one number to another, both included: ("game.part", 10, 15, "text")
    // gives the six keys from game.part10text to game.part15text.
    auto numbered = [](const char* prefix, int from, int to, const char* suffix) {
        std::vector<std::string> keys;
        for (int i = from; i <= to; ++i) keys.push_back(prefix + std::to_string(i) + suffix);
        return keys;
    };
    const std::vector<Change> changes{
        {"TextComp", {"game.part8text", "game.part9text"}},
        {"TextGrand", numbered("game.part", 10, 15, "text")},
        {"TextBulleExplicative1", numbered("game.complementtuto", 0, 8, "")},
        {"TextBulleExplicative2", {"game.complementtuto9", "game.complementtuto10"}},
    };
    std::string error;
    const auto fonts = platform::sdl::findFonts(error);
    ASSERT_TRUE(fonts) << error;
    platform::sdl::LabelPainter labels(*fonts);
    // The languages are looped over here because this test has no parameter. Each one opens the
    // screen on a new driver.
    for (const char* language : {"French", "English", "Spanish", "Japanese", "Russian"}) {
        platform::HeadlessDriver driver;
        auto& engine = driver.engine();
        ASSERT_TRUE(openInLanguage(driver, frontend::kSceneTutorielPart2, language));
        for (const Change& change : changes) {
            platform::GameObject* object = engine.findIncludingInactive(change.label);
            // Unlike the shop and hub test, only one screen is opened, so each label must be
            // there.
            ASSERT_TRUE(object) << change.label;
            for (const std::string& key : change.keys) {
                // The text is looked up in the match's texts and written straight into the label,
                // with no KeyedText involved. A change of language would not reach it, which is
                // why each language starts from its own engine.
                object->getComponent<platform::Text>()->text = engine.state<match::MatchTexts>().get(key);
                for (const auto& overflow : platform::sdl::labelsThatOverflow(engine, labels))
                    if (overflow.object == change.label)
                        ADD_FAILURE() << language << ": " << key << " \"" << overflow.text << "\"";
            }
        }
    }
}

// Two screens by five languages: ten tests, each named after its screen and language.
INSTANTIATE_TEST_SUITE_P(Screens, ChangingLabelsFit,
                         ::testing::Combine(::testing::Values(frontend::kSceneMagasin, frontend::kSceneMap),
                                            ::testing::Values("French", "English", "Spanish", "Japanese",
                                                              "Russian")),
                         [](const auto& info) {
                             std::string name =
                                 std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param);
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so anything else in a scene name becomes an underscore. The
                             // cast is needed because isalnum is undefined for a negative char.
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// Each screen is paired with each language: 24 scenes by 5 languages makes 120 tests. A new screen
// has to be added to this list to be measured.
INSTANTIATE_TEST_SUITE_P(
    Screens, LabelsFit,
    ::testing::Combine(::testing::Values(frontend::kSceneSplashRca, frontend::kSceneAds,
                                         frontend::kSceneMainMenu, frontend::kSceneMap,
                                         frontend::kSceneNiveau, frontend::kSceneMenuEncyclopedie,
                                         frontend::kSceneAstuces, frontend::kSceneJeu,
                                         frontend::kSceneClassements, frontend::kSceneReussites,
                                         frontend::kSceneMagasin, frontend::kSceneTableauDeBordHistoire,
                                         frontend::kSceneHistoire, frontend::kSceneHistoireLoukouza,
                                         "PartieGriot", "PartieMarchand", "PartieBigBoss",
                                         frontend::kSceneChallengeMenu, "Challenge1",
                                         "Challenge5", frontend::kSceneTutorielDebut,
                                         frontend::kSceneTutorielPart1, frontend::kSceneTutorielPart2,
                                         frontend::kSceneListeAmis),
                       ::testing::Values("French", "English", "Spanish", "Japanese", "Russian")),
    [](const auto& info) {
        std::string name = std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param);
        // Replaces what GoogleTest does not allow in a test name. Two scene names that differ only
        // in such characters would end up with the same name, which it refuses.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

} // namespace
} // namespace semailles::app
