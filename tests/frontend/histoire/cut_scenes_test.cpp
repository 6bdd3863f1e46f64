/*
 * Plays the story's scenes on virtual time and checks when text, picture, voice and continue
 * button change. The opening story runs through seven steps, the scenes after a boss show one text
 * each, and both kinds lead to the dashboard. Each step is driven the same way: wait until the
 * button shows, press it, then look at what came up. The scenes after a boss also depend on the
 * match configuration, which has to be set before they load.
 */
#include "frontend/lang/lang_resources.h"
#include "frontend/histoire/histoire_scenes.h"
#include "frontend/menus/scene_names.h"
#include "match/config/match_config.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/ui/image.h"
#include "platform/headless/headless_driver.h"

#include <gtest/gtest.h>

namespace semailles::frontend {
namespace {

using platform::PressResult;

class CutScene : public ::testing::Test {
  protected:
    platform::HeadlessDriver driver;
    double debut = 0;
    // No language files: the texts show as their keys.
    CutScene() { driver.engine().provide<LangResources>(); }

    void SetUp() override {
        registerHistoireScenes(driver.engine());
        // An empty dashboard is enough: the tests only check that the last press arrives there.
        driver.engine().registry().add(kSceneTableauDeBordHistoire, [](platform::Scene&) {});
    }
    void ouvrir(const char* scene) {
        ASSERT_TRUE(driver.loadScene(scene));
        debut = driver.now();
    }
    // False both when the object is missing and when it or a parent is switched off, so hiding the
    // whole panel counts as hiding the button.
    bool boutonVisible() {
        auto* o = driver.find("buttonContinuer");
        return o && o->activeInHierarchy();
    }
    // How long after now the continue button shows.
    double attenteBouton() {
        // Measured from the call, not from the moment the text appeared, so callers subtract the
        // time they have already let pass. If the button has not come after 60 seconds, the
        // expectation fails and the time waited is still returned.
        const double t = driver.now();
        EXPECT_TRUE(driver.advanceUntil([&] { return boutonVisible(); }, 60));
        return driver.now() - t;
    }
    std::string sprite() { return driver.find("imageHistoire")->getComponent<platform::Image>()->sprite; }
    // Lists the one-shot clips in playing order and leaves out other audio events. The record runs
    // on from scene to scene.
    std::vector<std::string> voix() {
        std::vector<std::string> clips;
        for (const auto& e : driver.audio().events())
            if (e.action == platform::RecordingAudio::Action::PlayOneShot) clips.push_back(e.clip);
        return clips;
    }
};

TEST_F(CutScene, TheOpeningStoryHidesTheButtonTenSecondsAfterEachTextAndDuringEachBoardChange) {
    ouvrir(kSceneHistoire);
    EXPECT_EQ(driver.text("texteHistoire"), "game.histoiretexte1");
    EXPECT_EQ(sprite(), "Histoire/planche1c");
    EXPECT_FALSE(boutonVisible());
    EXPECT_NEAR(attenteBouton(), 10, 0.05);

    // A board change: the panel goes, the picture fades out and in, then the new text and its ten seconds.
    ASSERT_EQ(driver.press("buttonContinuer"), PressResult::Pressed);
    EXPECT_FALSE(boutonVisible());
    // Brackets the change: the old text still stands at 3.4 seconds and the new one is there at
    // 3.6. Taking it to come at about 3.5, 0.1 of its ten seconds has gone, hence the 10 - 0.1
    // below.
    driver.advance(3.4);
    EXPECT_EQ(driver.text("texteHistoire"), "game.histoiretexte1");
    driver.advance(0.2);
    EXPECT_EQ(driver.text("texteHistoire"), "game.histoiretexte2");
    EXPECT_EQ(sprite(), "Histoire/planche4c");
    EXPECT_NEAR(attenteBouton(), 10 - 0.1, 0.05);

    // The texts, pictures and clips of every step, then the dashboard.
    struct Etape {
        const char* texte;
        const char* image;
    };
    const Etape etapes[] = {{"game.histoiretexte3", "Histoire/planche3c"},
                            {"game.histoiretexte4", "Histoire/planche3c"},
                            {"game.histoiretexte5", "Histoire/planche3c"},
                            {"game.histoiretexte6", "Histoire/planche5c"},
                            {"game.histoiretexte7", "Histoire/planche5c"}};
    // Waiting for the button before looking covers both kinds of step: those that change the board
    // (texts 3 and 6) and those that keep it (4, 5 and 7).
    for (const Etape& etape : etapes) {
        ASSERT_EQ(driver.press("buttonContinuer"), PressResult::Pressed);
        EXPECT_FALSE(boutonVisible());
        attenteBouton();
        EXPECT_EQ(driver.text("texteHistoire"), etape.texte);
        EXPECT_EQ(sprite(), etape.image);
    }
    std::vector<std::string> attendues;
    // Seven clips, one for each text in order, so a clip played twice or skipped shows up as well.
    for (int n = 1; n <= 7; ++n)
        attendues.push_back(voixHistoire(n));
    EXPECT_EQ(voix(), attendues);
    ASSERT_EQ(driver.press("buttonContinuer"), PressResult::Pressed);
    ASSERT_TRUE(driver.advanceUntil(
        [&] { return driver.engine().activeScene().name() == kSceneTableauDeBordHistoire; }, 10));
}

TEST_F(CutScene, ASameBoardTextComesHalfASecondAfterThePress) {
    ouvrir(kSceneHistoire);
    // Two presses lead to the third text, whose picture the fourth shares. The press after the
    // loop therefore changes the text without a fade.
    for (int i = 0; i < 2; ++i) {
        attenteBouton();
        ASSERT_EQ(driver.press("buttonContinuer"), PressResult::Pressed);
    }
    attenteBouton();
    ASSERT_EQ(driver.press("buttonContinuer"), PressResult::Pressed);
    // Again a bracket: old text at 0.45 seconds, new text at 0.55. With the change at 0.5, 0.05 of
    // the ten seconds has passed when the wait is measured.
    driver.advance(0.45);
    EXPECT_EQ(driver.text("texteHistoire"), "game.histoiretexte3");
    driver.advance(0.1);
    EXPECT_EQ(driver.text("texteHistoire"), "game.histoiretexte4");
    EXPECT_NEAR(attenteBouton(), 10 - 0.05, 0.05);
}

TEST_F(CutScene, EachSceneAfterABossTellsWhatFollowsItsDefeat) {
    const std::tuple<const char*, board::Plan, const char*, int> cas[] = {
        {kSceneHistoireLoukouza, board::Plan::General, "game.histoiretexte8", 8},
        {kSceneHistoireMakoko, board::Plan::Griot, "game.histoiretexte9", 9},
        {kSceneHistoireVeyzo, board::Plan::Marchand, "game.histoiretexte10", 10},
        {kSceneHistoireFin, board::Plan::BigBoss, "game.histoiretexte11", 11}};
    // A reference to the engine's own state, so what is set here is in place when the next scene
    // loads.
    auto& config = driver.engine().state<match::MatchConfig>();
    for (const auto& [scene, plan, texte, voixN] : cas) {
        config.match = match::MatchSpec::bossOf(plan);
        config.planChoisi = plan;
        ouvrir(scene);
        EXPECT_EQ(driver.text("texteHistoire"), texte);
        EXPECT_NEAR(attenteBouton(), 10, 0.05);
        // Only the last clip counts, since the clips of the earlier rows are still in the record.
        EXPECT_EQ(voix().back(), voixHistoire(voixN));
        ASSERT_EQ(driver.press("buttonContinuer"), PressResult::Pressed);
        ASSERT_TRUE(driver.advanceUntil(
            [&] { return driver.engine().activeScene().name() == kSceneTableauDeBordHistoire; }, 10));
    }
    // Outside the story nothing is set up.
    config.match = match::MatchSpec::classic();
    // The test leaves planChoisi alone and changes only the match, so it is the match being no
    // story match that keeps this scene empty.
    ouvrir(kSceneHistoireFin);
    EXPECT_EQ(driver.text("texteHistoire"), "");
    // Twice the usual ten seconds, so the button is truly absent and not just late.
    driver.advance(20);
    EXPECT_FALSE(boutonVisible());
}

} // namespace
} // namespace semailles::frontend
