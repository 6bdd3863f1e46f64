/*
 * Plays a series of matches in one headless engine and prints a result line for each. Each round
 * sets the match configuration, starts the match, plays the human side with hinted moves until the
 * replay panel appears, then reads the final state from the engine. Later matches start from the
 * panel the previous one ended on, so the order matters and the first failure ends the series with
 * 1.
 */
#include "app/game/selfplay.h"

#include "app/game/human_turn.h"
#include "board/hole_names.h"
#include "match/turn/bot_player.h"
#include "match/scene/jeu_scene.h"
#include "match/config/match_config.h"
#include "match/turn/partie_state.h"
#include "match/model/match_board.h"
#include "match/model/side_registry.h"
#include "match/turn/traitements_state.h"
#include "match/model/un_trou.h"
#include "platform/engine/game_object.h"
#include "platform/headless/headless_driver.h"

#include <array>
#include <iomanip>
#include <ostream>
#include <string>

namespace semailles::app {

namespace {

using board::Side;

// A match that has not ended after this much virtual time never will.
constexpr double kMatchTimeout = 4 * 3600;

// Writes the grid row after row as one comma-separated list. The division gives the row and the
// remainder the column: with 8 columns, s = 9 is row 1, column 1.
std::string comptes(const board::HalfBoard& grid) {
    std::string out;
    for (int s = 0; s < board::kHoles; ++s) {
        if (s) out += ',';
        out += std::to_string(grid.at(s / board::kColumns, s % board::kColumns));
    }
    return out;
}

// Base and any plan not named above share the default.
std::string nomPlan(board::Plan plan) {
    switch (plan) {
    case board::Plan::P118: return "P118";
    case board::Plan::P28: return "P28";
    default: return "Base";
    }
}

// Plays the match now on screen to its replay panel; false when it does not get there.
bool jouer(platform::HeadlessDriver& driver) {
    auto& engine = driver.engine();
    // One deadline for the whole match: each wait below is given only the time that is left, not a
    // fresh limit.
    const double fin = driver.now() + kMatchTimeout;
    // Looked up once per match: finding by name every frame would cost more than the match itself.
    const platform::GameObject* panel = engine.findIncludingInactive("PanelRejouer");
    if (!panel) return false;
    while (!panel->activeInHierarchy()) {
        const bool pret = driver.advanceUntil(
            [&] { return panel->activeInHierarchy() || humanMayTouch(engine); }, fin - driver.now());
        if (!pret) return false;
        // The wait ends for either of two reasons. If the panel is up the match is over, and there
        // is no move left to ask for.
        if (panel->activeInHierarchy()) break;
        // The "V" suffix names the hole's touch target.
        const std::string cible = board::holeName(Side::Humain, hintedHumanMove(engine)) + "V";
        if (driver.press(cible) != platform::PressResult::Pressed) return false;
        // Lets the game take the press before the loop asks again whether the human may touch.
        driver.frames(1);
    }
    return true;
}

} // namespace

int runSelfplay(int matches, std::uint32_t rngSeed, std::ostream& out) {
    platform::HeadlessOptions options;
    options.rngSeed = rngSeed;
    platform::HeadlessDriver driver(std::move(options));
    auto& engine = driver.engine();
    match::registerJeuScene(engine);

    constexpr std::array<board::Plan, 3> plans{board::Plan::Base, board::Plan::P118, board::Plan::P28};
    for (int i = 0; i < matches; ++i) {
        // Set before the scene is loaded or the replay pressed, so the choice is in place when the
        // match starts.
        auto& config = engine.state<match::MatchConfig>();
        // The plan changes every match and the mode every three: matches 0 to 2 go through the
        // plans with NdiriNaMo, 3 to 5 with Avion, and 6 begins again.
        config.planChoisi = plans[static_cast<std::size_t>(i % 3)];
        config.modeChoisi = (i / 3) % 2 == 0 ? board::Mode::NdiriNaMo : board::Mode::Avion;
        // Only the first match loads the scene. The others accept the replay offer, then wait up
        // to 30 virtual seconds for the panel to go; left up, it would make the next match look
        // finished at once.
        const bool charge = i == 0 ? driver.loadScene(match::kSceneJeu)
                                   : driver.press("BoutonOuiRejouer") == platform::PressResult::Pressed &&
                                         driver.advanceUntil([&] { return !driver.visible("PanelRejouer"); }, 30);
        if (!charge) {
            out << "match " << i << " did not start\n";
            return 1;
        }
        driver.frames(1);
        const double debut = driver.now();
        // Read before play begins, because the side to move changes with the moves.
        const bool humainCommence = engine.state<match::MatchBoard>().isToMove(board::Side::Humain);
        if (!jouer(driver)) {
            out << "match " << i << " did not finish\n";
            return 1;
        }
        // Only the human side is asked whether it lost; if it did not, the bot is printed as the
        // loser.
        auto& humain = engine.state<match::Humain>();
        auto& bot = engine.state<match::Bot>();
        std::string coups;
        for (const std::string& coup : engine.state<match::TraitementsState>().coupsDeLaPartie)
            coups += (coups.empty() ? "" : ",") + coup;
        out << "match " << i << " plan=" << nomPlan(config.planChoisi)
            << " variant=" << (config.modeChoisi == board::Mode::Avion ? "Avion" : "NdiriNaMo")
            << " first=" << (humainCommence ? "humain" : "bot")
            << " loser=" << (humain.aijePerdu() ? "humain" : "bot") << " moves=" << coups
            << " humain=" << comptes(humain.getClone()) << " bot=" << comptes(bot.getClone())
            << " seconds=" << std::fixed << std::setprecision(3) << (driver.now() - debut)
            << std::defaultfloat << "\n";
    }
    return 0;
}

} // namespace semailles::app
