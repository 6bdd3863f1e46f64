// A fresh player, as scripted play drives the game: the hub's quest panel shows three cards, and a classic
// match won or lost there is counted in the profile when there is one.
#include "app/game/game_wiring.h"
#include "app/game/script/script_runner.h"
#include "frontend/quests/quest_names.h"
#include "platform/headless/headless_driver.h"
#include "progress/files/utils_sauvegarde.h"
#include "progress/settings_keys.h"

#include <gtest/gtest.h>

#include <sstream>

namespace semailles::app {
namespace {

namespace keys = progress::keys;

// Plays two scripts in one session, with a profile saved beforehand. The first goes from the main
// menu to the quest panel, where the three cards are checked; the second carries on from that open
// panel, plays a match to its end and returns to the hub. The profile is then read back from the
// engine's files and compared with the settings.
TEST(QuestsEndToEnd, TheHubShowsThreeQuestsAndAMatchIsCountedInTheProfile) {
    platform::HeadlessDriver driver;
    auto& engine = driver.engine();
    // Works on the same engine files as the game, so the profile saved here is in place before the
    // runner opens the game.
    progress::UtilsSauvegarde files(engine.files(), engine.log(), engine.clock());
    online::Joueur profil;
    profil.pseudo = "Awa";
    ASSERT_TRUE(files.ecrireJoueur(profil));

    std::ostringstream out;
    ScriptRunner runner(driver, out, SEMAILLES_SOURCE_ASSETS "/pictures");
    runner.open([&] { wireGame(engine, SEMAILLES_SOURCE_ASSETS, Device::recording()); }, firstScene);
    // The language is set before anything else because the second script waits for the English
    // words "Play again?".
    std::istringstream toTheQuests("set langueChoisie text English\n"
                                   "until screen Main Menu within 20\n"
                                   "press BtnStart\n"
                                   "until screen Map\n"
                                   "press BtnSkipTuto\n"
                                   "press BtnQuetes\n"
                                   "wait 5\n");
    ASSERT_EQ(runner.run(toTheQuests), 0) << out.str();
    for (int slot = 1; slot <= 3; ++slot) EXPECT_TRUE(driver.visible(frontend::quests::carte(slot))) << slot;

    // Closes the panel first, as the previous script left it open. Autoplay is switched off before
    // the rematch is declined, so that answer comes from the script.
    std::istringstream aMatch("press BtnFermerQuetes\n"
                              "press BtnClassique\n"
                              "until screen Niveau\n"
                              "press BtnOffline\n"
                              "press BtnUnJoueur\n"
                              "press BtnPlanBase\n"
                              "press BtnNdiri\n"
                              "until screen Jeu\n"
                              "autoplay on\n"
                              "until text TextRejouer Play again? within 1200\n"
                              "autoplay off\n"
                              "press BoutonNonRejouer\n"
                              "until screen Map\n");
    ASSERT_EQ(runner.run(aMatch), 0) << out.str();
    const auto lu = files.ReadJoueur(progress::UtilsSauvegarde::cheminsauvegardeprofil);
    ASSERT_TRUE(lu);
    EXPECT_EQ(lu->pseudo, "Awa");
    // Autoplay may win or lose, so only the sum is fixed: 1 + 0 or 0 + 1. A match counted twice
    // would give 2, and one not counted 0.
    EXPECT_EQ(lu->victoire + lu->defaite, 1);
    // The settings keep their own counters; comparing each one separately also catches a win
    // recorded as a defeat on one side.
    EXPECT_EQ(lu->victoire, engine.settings().getInt(keys::nombreVictoire));
    EXPECT_EQ(lu->defaite, engine.settings().getInt(keys::nombreDefaite));
}

} // namespace
} // namespace semailles::app
