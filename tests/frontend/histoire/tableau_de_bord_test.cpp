/*
 * Drives the story dashboard through a headless engine and checks which bosses can be played,
 * which panels and hints show, and what the visit leaves in the settings. A test writes the
 * player's progress into the settings store, opens the scene, then presses buttons by object name.
 * The settings outlive a scene load, so opening the scene again within one test plays a later
 * visit by the same player. The last test follows a play button into the match configuration held
 * by the engine.
 */
#include "frontend/lang/lang_resources.h"
#include "frontend/histoire/tableau_de_bord_scene.h"
#include "frontend/menus/scene_names.h"
#include "match/config/match_config.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui/image.h"
#include "platform/headless/headless_driver.h"
#include "progress/settings_keys.h"

#include <gtest/gtest.h>

namespace semailles::frontend {
namespace {

namespace keys = progress::keys;
using platform::PressResult;

// GoogleTest builds a new fixture for each test, so the engine and its settings start afresh and
// no progress passes from one test to the next.
class TableauDeBord : public ::testing::Test {
  protected:
    platform::HeadlessDriver driver;
    // No language files: the texts show as their keys.
    TableauDeBord() { driver.engine().provide<LangResources>(); }
    platform::SettingsStore& settings() { return driver.engine().settings(); }

    // Can be called again in the same test: the scene is registered and loaded anew on the same
    // engine. An ASSERT here only leaves this helper, so after a failed load the calling test
    // still runs on.
    void ouvrir() {
        registerTableauDeBordHistoire(driver.engine());
        ASSERT_TRUE(driver.loadScene(kSceneTableauDeBordHistoire));
        driver.frames(1);
    }
    // An object that cannot be found counts as not visible, and so does an active one whose parent
    // is hidden.
    bool visible(std::string_view nom) {
        auto* o = driver.find(nom);
        return o && o->activeInHierarchy();
    }
    bool jouable(std::string_view bouton) { return driver.interactable(bouton); }
    // The same button opens and closes a presentation, so the tests call this in pairs: once to
    // open the panel, once to close it.
    void presentation(std::string_view bouton) { ASSERT_EQ(driver.press(bouton), PressResult::Pressed); }
};

TEST_F(TableauDeBord, FirstVisitAsksForTheGeneralsPresentationThenShowsTheSecondHintOnce) {
    ouvrir();
    EXPECT_FALSE(jouable("btnSoldatJeu"));
    EXPECT_TRUE(visible("btnInfo1"));
    // The key is there as soon as the scene has opened, while the general still cannot be played,
    // so its presence alone does not unlock him.
    EXPECT_TRUE(settings().hasKey(keys::isSoldatPresentationFaite));

    presentation("btnIfoSoldatTransparent");
    EXPECT_TRUE(visible("panelInfoSoldat"));
    EXPECT_FALSE(visible("btnInfo1"));
    EXPECT_FALSE(jouable("btnSoldatJeu"));
    // An open panel also holds back the other bosses' presentations; they come back at line with
    // the general when it closes.
    EXPECT_FALSE(jouable("btnIfoGriotTransparent"));
    EXPECT_TRUE(jouable("btnIfoSoldatTransparent")) << "the toggle stays usable";

    presentation("btnIfoSoldatTransparent");
    EXPECT_FALSE(visible("panelInfoSoldat"));
    // Closing the panel is what unlocks the general; opening it, above, was not enough.
    EXPECT_TRUE(jouable("btnSoldatJeu"));
    EXPECT_TRUE(visible("btnInfo2"));
    EXPECT_TRUE(jouable("btnIfoGriotTransparent"));
    // It goes as soon as a presentation opens again, rather than lie over that panel.
    presentation("btnIfoSoldatTransparent");
    EXPECT_FALSE(visible("btnInfo2"));
    presentation("btnIfoSoldatTransparent");
    EXPECT_FALSE(visible("btnInfo2"));

    // A later visit: the general at once, and no hint again.
    ouvrir();
    // The first visit's closing was remembered in the settings, which this second opening reads.
    EXPECT_TRUE(jouable("btnSoldatJeu"));
    EXPECT_FALSE(visible("btnInfo1"));
    presentation("btnIfoSoldatTransparent");
    presentation("btnIfoSoldatTransparent");
    EXPECT_FALSE(visible("btnInfo2"));
}

TEST_F(TableauDeBord, ANewlyOpenedBossShowsItsColoursButWaitsForItsPresentation) {
    // Starts from a player who has already met the general, so that only the second boss is new.
    settings().setInt(keys::isSoldatPresentationFaite, 1);
    settings().setString(keys::isDeuxiemeDefiActive, "true");
    ouvrir();
    EXPECT_EQ(driver.find("imageGriot")->getComponent<platform::Image>()->color, platform::Color::white());
    // The level button is compared with an object of the scene that carries the colour, so the
    // palette can change without touching this test.
    EXPECT_EQ(driver.find("btnNiveau1Griot")->getComponent<platform::Image>()->color,
              driver.find("colorInfoNiv1")->getComponent<platform::Image>()->color);
    EXPECT_NE(driver.find("imageMarchand")->getComponent<platform::Image>()->color, platform::Color::white());
    EXPECT_FALSE(jouable("btnGriot"));
    presentation("btnIfoGriotTransparent");
    EXPECT_TRUE(settings().hasKey(keys::isGriotPresentationFaite));
    // The general was already unlocked, yet an open presentation holds him back too; he is
    // playable again once it closes.
    EXPECT_FALSE(jouable("btnSoldatJeu"));
    presentation("btnIfoGriotTransparent");
    EXPECT_TRUE(jouable("btnGriot"));
    EXPECT_TRUE(jouable("btnSoldatJeu"));
    EXPECT_FALSE(jouable("btnMarchand"));
}

TEST_F(TableauDeBord, ABossNotBoughtShowsTheNoticeAndItsPresentationStaysShut) {
    settings().setInt(keys::isSoldatPresentationFaite, 1);
    // The third challenge is active but boss3ePaye is not set: the merchant has been reached and
    // not paid for.
    for (auto key : {keys::isDeuxiemeDefiActive, keys::isTroisiemeDefiActive})
        settings().setString(key, "true");
    ouvrir();
    EXPECT_TRUE(visible("infoBlocage"));
    EXPECT_EQ(driver.text("textInfoBlocage"), "game.marchand.notifblocage");
    // The press itself is accepted even though the boss is not bought, so the refusal has to be
    // read from the panel staying hidden.
    presentation("btnInfoMarchandTransparent");
    EXPECT_FALSE(visible("panelInfoMarchand"));
    EXPECT_FALSE(jouable("btnMarchand"));

    // Bought: the presentation opens, then the merchant can be played; the final boss's notice now shows.
    settings().setString(keys::boss3ePaye, "true");
    settings().setString(keys::isQuatriemeDefiActive, "true");
    ouvrir();
    EXPECT_EQ(driver.text("textInfoBlocage"), "game.bigboss.notifblocage");
    presentation("btnInfoMarchandTransparent");
    EXPECT_TRUE(visible("panelInfoMarchand"));
    presentation("btnInfoMarchandTransparent");
    EXPECT_TRUE(jouable("btnMarchand"));
}

TEST_F(TableauDeBord, TheEndOfTheStoryIsGreetedOnce) {
    settings().setString(keys::isFinModeHistoire, "true");
    ouvrir();
    EXPECT_TRUE(visible("panelRacinePero"));
    EXPECT_EQ(driver.text("textFin"), "game.cestmoilehero");
    // Opening the scene has written this key; no button has been pressed yet.
    EXPECT_EQ(settings().getString(keys::isVieuxJeune), "true");
    ASSERT_EQ(driver.press("btnRetourAuMenu"), PressResult::Pressed);
    EXPECT_FALSE(visible("panelRacinePero"));
    // The test changes no setting between the two openings, so the greeting must be held back by
    // what the first visit stored.
    ouvrir();
    EXPECT_FALSE(visible("panelRacinePero"));
}

TEST_F(TableauDeBord, APlayButtonConfiguresTheBossMatch) {
    settings().setInt(keys::isSoldatPresentationFaite, 1);
    for (auto key : {keys::isDeuxiemeDefiActive, keys::isTroisiemeDefiActive, keys::boss3ePaye})
        settings().setString(key, "true");
    // With the presentation already marked as done, the merchant can be played without opening his
    // panel first.
    settings().setInt(keys::isMarchandPresentationFaite, 1);
    auto& config = driver.engine().state<match::MatchConfig>();
    // Starting from a challenge shows that the button replaces the earlier match: isModeChallenge
    // must turn false. The reference is to the engine's own state, so the checks read what the
    // press wrote.
    config.match = match::MatchSpec::challengeNumber(2);
    ouvrir();
    ASSERT_EQ(driver.press("btnMarchand"), PressResult::Pressed);
    EXPECT_TRUE(config.isModeAventure());
    EXPECT_FALSE(config.isModeChallenge());
    EXPECT_TRUE(config.isSinglePlayer());
    EXPECT_EQ(config.planChoisi, board::Plan::Marchand);
    EXPECT_EQ(config.modeChoisi, board::Mode::Avion);
}

} // namespace
} // namespace semailles::frontend
