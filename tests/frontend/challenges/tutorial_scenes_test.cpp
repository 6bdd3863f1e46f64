// The tutorial's opening and its tour of the mode menu, on virtual time.
#include "frontend/lang/lang_resources.h"
#include "frontend/challenges/gestion_text_tuto_menu.h"
#include "frontend/challenges/tutorial_scenes.h"
#include "frontend/menus/scene_names.h"
#include "match/config/match_config.h"
#include "match/kinds/texte_tutoriel.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/ui/button.h"
#include "platform/headless/headless_driver.h"

#include <gtest/gtest.h>

namespace semailles::frontend {
namespace {

using platform::PressResult;

class TutorialScenes : public ::testing::Test {
  protected:
    platform::HeadlessDriver driver;
    platform::Engine& engine() { return driver.engine(); }
    // No language files: the texts show as their keys.
    TutorialScenes() { driver.engine().provide<LangResources>(); }

    // An empty scene stands under the guided match's name, since the tests need to see that it
    // opens, not play it.
    void SetUp() override {
        registerTutorialScenes(engine());
        engine().registry().add(kSceneTutorielPart2, [](platform::Scene&) {});
    }
    std::string scene() { return engine().activeScene().name(); }
    // Presses the next button as soon as it shows.
    void suivant() {
        ASSERT_TRUE(driver.advanceUntil([&] { return driver.visible("btnSuite"); }, 10));
        ASSERT_EQ(driver.press("btnSuite"), PressResult::Pressed);
    }
    // Reads the interactable flag alone: a hidden button can still count as active, and a missing
    // one counts as inactive.
    bool actif(const char* bouton) {
        auto* o = engine().find(bouton);
        return o && o->getComponent<platform::Button>()->interactable;
    }
};

TEST_F(TutorialScenes, TheOpeningShowsItsThreeTextsThenTheTour) {
    ASSERT_TRUE(driver.loadScene(kSceneTutorielDebut));
    driver.frames(1);
    EXPECT_EQ(driver.text("textComp"), "game.tutotexte1");
    EXPECT_EQ(driver.press("btnSuite"), PressResult::Hidden);
    // Stops 0.05 short of the reading time, when the button must still be hidden; suivant() then
    // waits out the rest.
    driver.advance(match::kLectureTutoriel - 0.05);
    EXPECT_EQ(driver.press("btnSuite"), PressResult::Hidden);
    suivant();
    EXPECT_EQ(driver.text("textComp"), "game.tutotexte2");
    suivant();
    EXPECT_EQ(driver.text("textComp"), "game.tutotexte3");
    suivant();
    ASSERT_TRUE(driver.advanceUntil([&] { return scene() == kSceneTutorielPart1; }, 10));
}

TEST_F(TutorialScenes, TheTourEnablesOnlyWhatItAsksForAndOpensTheGuidedMatch) {
    ASSERT_TRUE(driver.loadScene(kSceneTutorielPart1));
    driver.frames(1);
    EXPECT_EQ(driver.text("textComp"), "game.part1text");
    EXPECT_FALSE(driver.visible("panelStrategieEtAutres"));
    suivant(); // 1
    EXPECT_TRUE(actif("btnOffline"));
    EXPECT_FALSE(actif("btnOnline"));
    EXPECT_TRUE(driver.visible("panelStrategieEtAutres"));
    EXPECT_TRUE(driver.visible("fleche"));
    // Offline, as the arrow says: the tour's next text, and the button waits until it is read.
    ASSERT_EQ(driver.press("btnOffline"), PressResult::Pressed); // 2
    EXPECT_FALSE(actif("btnOffline"));
    driver.advance(0.4 + match::kLectureTutoriel + 0.05);
    EXPECT_EQ(driver.text("textComp"), "game.part2text");
    EXPECT_TRUE(actif("btnOffline"));
    ASSERT_EQ(driver.press("btnOffline"), PressResult::Pressed); // 3
    suivant();                                                   // 4
    // "Choose 1 player": while it is read, nothing to touch and no arrow; then the arrow on "1 player".
    EXPECT_FALSE(actif("btnSeul"));
    EXPECT_FALSE(driver.visible("fleche"));
    ASSERT_TRUE(driver.advanceUntil([&] { return actif("btnSeul"); }, 10));
    EXPECT_EQ(driver.text("textComp"), "game.part3text");
    EXPECT_TRUE(driver.visible("fleche"));
    // Above "1 player", though the arrow's shake at Offline may not be over.
    driver.frames(2);
    const platform::Vec2 fleche = engine().find("fleche")->worldPosition();
    const platform::Vec2 seul = engine().find("btnSeul")->worldPosition();
    EXPECT_NEAR(fleche.x, seul.x, 1);
    EXPECT_NEAR(fleche.y, seul.y - 62, 13);
    ASSERT_EQ(driver.press("btnSeul"), PressResult::Pressed); // 5
    suivant();                                                // 6
    // Touched again while the text is on its way, it does not skip it.
    EXPECT_EQ(driver.press("btnSeul"), PressResult::NotInteractable);
    driver.advance(0.5);
    EXPECT_EQ(driver.text("textComp"), "game.part4text");
    suivant(); // 7
    EXPECT_EQ(driver.text("textComp"), "game.part5text");
    ASSERT_TRUE(driver.advanceUntil([&] { return actif("btnStratDeBase"); }, 10));
    ASSERT_EQ(driver.press("btnStratDeBase"), PressResult::Pressed); // 8
    suivant();                                                       // 9
    EXPECT_FALSE(actif("btnModeNdiriNdaMo"));
    suivant(); // 10
    EXPECT_EQ(driver.text("textComp"), "game.part7text");
    EXPECT_FALSE(actif("btnModeNdiriNdaMo"));
    ASSERT_TRUE(driver.advanceUntil([&] { return actif("btnModeNdiriNdaMo"); }, 10));
    EXPECT_FALSE(actif("btnModeAvion"));
    ASSERT_EQ(driver.press("btnModeNdiriNdaMo"), PressResult::Pressed); // 11
    suivant();                                                          // 12
    ASSERT_TRUE(driver.advanceUntil([&] { return scene() == kSceneTutorielPart2; }, 10));
    const auto& config = engine().state<match::MatchConfig>();
    EXPECT_EQ(config.match, match::MatchSpec::tutorial());
    EXPECT_EQ(config.modeChoisi, board::Mode::NdiriNaMo);
}

} // namespace
} // namespace semailles::frontend
