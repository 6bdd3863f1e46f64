// The challenge menu on virtual time: what each stored flag opens, the purchase checks, the panels.
#include "frontend/lang/lang_resources.h"
#include "frontend/challenges/challenge_menu_scene.h"
#include "frontend/challenges/gestionnaire_btn_challenge.h"
#include "frontend/menus/scene_names.h"
#include "match/config/match_config.h"
#include "match/kinds/challenge_scenes.h"
#include "platform/engine/engine.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/headless/headless_driver.h"
#include "progress/settings_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace semailles::frontend {
namespace {

namespace keys = progress::keys;
using platform::PressResult;

// The green that ouvert() expects on an open card. The comparison is an exact ==, so the menu has
// to build its colour from the same bytes with the same float division: 0xA5 is 165, and 165 / 255
// gives about 0.647.
const platform::Color kVert{0x31 / 255.0f, 0xA5 / 255.0f, 0x45 / 255.0f, 1};

// A new fixture is built for each test, with its own driver and engine. Tests store their flags
// and match configuration first, then call ouvrir(), so that the scene is set up from them.
class ChallengeMenu : public ::testing::Test {
  protected:
    platform::HeadlessDriver driver;
    platform::Engine& engine() { return driver.engine(); }
    // No language files: the texts show as their keys.
    ChallengeMenu() { driver.engine().provide<LangResources>(); }

    // The challenge scenes are registered next to the menu because a successful press on a start
    // button loads one of them. The single frame lets the menu run once before anything is read
    // from it.
    void ouvrir() {
        registerChallengeMenuScene(engine());
        match::registerChallengeScenes(engine());
        ASSERT_TRUE(driver.loadScene(kSceneChallengeMenu));
        driver.frames(1);
    }
    // Open means three signs together: a start button that reacts, a visible info button and a
    // green card. A missing start button ends the && chain at once and counts as closed.
    bool ouvert(int n) {
        const std::string i = std::to_string(n);
        auto* start = engine().find("btnToActivateChallenge" + i);
        auto* carte = engine().find("couleurChallenge" + i);
        return start && start->getComponent<platform::Button>()->interactable &&
               driver.visible("btnInfoChallenge" + i) &&
               carte->getComponent<platform::Image>()->color == kVert;
    }
    std::string scene() { return engine().activeScene().name(); }
};

struct UnlockCase {
    const char* what;
    // Views do not own their text, so the keys listed here must outlive the table.
    std::vector<std::string_view> termines;
    std::vector<int> ouverts; // of challenges 2 to 6
};

class Unlocks : public ChallengeMenu, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(Unlocks, EachFinishedChallengeOpensTheNextOnItsOwn) {
    const UnlockCase& t = GetParam();
    for (std::string_view key : t.termines)
        engine().settings().setString(key, "true");
    ouvrir();
    EXPECT_TRUE(driver.visible("btnToActivateChallenge1"));
    // Starts at 2 because no flag is needed for the first challenge. With only defi3Termine
    // stored, n = 4 must be open while 2, 3, 5 and 6 stay closed: finishing a challenge says
    // nothing about the earlier ones.
    for (int n = 2; n <= 6; ++n) {
        const bool attendu = std::find(t.ouverts.begin(), t.ouverts.end(), n) != t.ouverts.end();
        EXPECT_EQ(ouvert(n), attendu) << t.what << ": challenge " << n;
        // ouvert() turns false as soon as one sign is missing, so a start button could still be
        // showing; a closed challenge must hide it too.
        if (!attendu) {
            EXPECT_FALSE(driver.visible("btnToActivateChallenge" + std::to_string(n))) << t.what;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Unlocks,
    ::testing::Values(UnlockCase{"nothing finished", {}, {}},
                      UnlockCase{"the first finished", {keys::defi1Termine}, {2}},
                      UnlockCase{"only the third finished", {keys::defi3Termine}, {4}},
                      UnlockCase{"the last finished opens nothing more", {keys::defi6Termine}, {}},
                      UnlockCase{"all finished",
                                 {keys::defi1Termine, keys::defi2Termine, keys::defi3Termine,
                                  keys::defi4Termine, keys::defi5Termine},
                                 {2, 3, 4, 5, 6}}));

TEST_F(ChallengeMenu, AnOpenChallengeNotBoughtTellsWhyInsteadOfStarting) {
    // Finishing the third opens the fourth, but no purchase is stored, so the press itself is
    // accepted and the refusal comes afterwards as a text.
    engine().settings().setString(keys::defi3Termine, "true");
    ouvrir();
    ASSERT_EQ(driver.press("btnToActivateChallenge4"), PressResult::Pressed);
    // Gives a scene change time to begin, so that still being in the menu means something.
    driver.frames(2);
    EXPECT_EQ(scene(), kSceneChallengeMenu);
    EXPECT_TRUE(driver.visible("panelTexteSage"));
    EXPECT_EQ(driver.text("texteSage"), "game.challenge.defi4boque");
    ASSERT_EQ(driver.press("BtnFermerSage"), PressResult::Pressed);
    EXPECT_FALSE(driver.visible("panelTexteSage"));
    EXPECT_FALSE(driver.visible("panelFondSage"));
}

TEST_F(ChallengeMenu, ABoughtChallengeStartsWithItsConfiguration) {
    engine().settings().setString(keys::defi4Termine, "true");
    engine().settings().setString(keys::defi5Paye, "true");
    // Starts from a tutorial match, so isTuto() being false below shows that the press replaced
    // the configuration.
    engine().state<match::MatchConfig>().match = match::MatchSpec::tutorial();
    ouvrir();
    ASSERT_EQ(driver.press("btnToActivateChallenge5"), PressResult::Pressed);
    ASSERT_TRUE(driver.advanceUntil([&] { return scene() == "Challenge5"; }, 10));
    const auto& config = engine().state<match::MatchConfig>();
    EXPECT_TRUE(config.isModeChallenge());
    EXPECT_FALSE(config.isTuto());
    EXPECT_EQ(config.planChoisi, board::Plan::Challenge5);
    EXPECT_EQ(config.modeChoisi, board::Mode::Avion);
}

TEST_F(ChallengeMenu, TheFirstChallengesNeedNoPurchase) {
    // Only the second challenge's end is stored and no purchase, yet the third must start.
    engine().settings().setString(keys::defi2Termine, "true");
    ouvrir();
    ASSERT_EQ(driver.press("btnToActivateChallenge3"), PressResult::Pressed);
    ASSERT_TRUE(driver.advanceUntil([&] { return scene() == "Challenge3"; }, 10));
}

TEST_F(ChallengeMenu, ACardTellsItsRulesInTheSagesPanel) {
    ouvrir();
    ASSERT_EQ(driver.press("couleurChallenge1"), PressResult::Pressed);
    EXPECT_EQ(driver.text("texteSage"), "game.challenge.infochallenge1");
    ASSERT_EQ(driver.press("BtnFermerSage"), PressResult::Pressed);
    // A closed challenge keeps its rules to itself.
    EXPECT_EQ(driver.press("couleurChallenge2"), PressResult::NotInteractable);
}

TEST_F(ChallengeMenu, ACharactersPanelStopsGameTimeUntilItCloses) {
    ouvrir();
    bool attendu = false;
    // The flag goes in as a parameter, not a capture: the lambda is a temporary that dies with
    // this statement, while a coroutine keeps its parameters in its own frame. The reference stays
    // good because attendu lives until the end of the test.
    engine().find("_GM")->getComponent<GestionnaireBtnChallenge>()->startRoutine(
        [](bool& fini) -> platform::Routine {
            co_await platform::seconds(1);
            fini = true;
        }(attendu));
    ASSERT_EQ(driver.press("btnInfoChallenge1"), PressResult::Pressed);
    EXPECT_TRUE(driver.visible("panelJeuneHomme"));
    EXPECT_EQ(driver.text("textInfoChallenge1"), "game.challenge.infochallenge1");
    // Five seconds is well past the routine's one second, so a clock still running would have set
    // the flag.
    driver.advance(5);
    EXPECT_FALSE(attendu) << "game time went on behind the panel";
    ASSERT_EQ(driver.press("BtnFermerInfo1"), PressResult::Pressed);
    EXPECT_FALSE(driver.visible("panelJeuneHomme"));
    // The routine had waited for almost nothing before the panel stopped the time, so nearly its
    // whole second is left; the extra 0.1 leaves room for frame steps.
    driver.advance(1.1);
    EXPECT_TRUE(attendu);
}

TEST_F(ChallengeMenu, TheBackKeyClosesThePanelOnTopBeforeLeaving) {
    // An empty map scene gives the second back key somewhere to go.
    engine().registry().add(kSceneMap, [](platform::Scene&) {});
    ouvrir();
    ASSERT_EQ(driver.press("btnInfoChallenge1"), PressResult::Pressed);
    driver.back();
    driver.frames(1);
    EXPECT_FALSE(driver.visible("panelJeuneHomme"));
    // The panel had stopped game time, so closing it with the back key must restart the clock just
    // as its own button does.
    EXPECT_EQ(engine().timeScale(), 1);
    EXPECT_EQ(scene(), kSceneChallengeMenu);
    driver.back();
    ASSERT_TRUE(driver.advanceUntil([&] { return scene() == kSceneMap; }, 10));
}

} // namespace
} // namespace semailles::frontend
