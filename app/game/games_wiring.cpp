/*
 * Connects the games service to the match and to the screens. The match reaches achievements,
 * leaderboards and statistics through the shared MatchHooks, so it needs no knowledge of the
 * service behind them. Statistics are wired by a separate call because they must come later than
 * the match scenes.
 */
#include "app/game/games_wiring.h"

#include "frontend/games/achievements.h"
#include "frontend/games/games_scenes.h"
#include "frontend/games/leaderboards.h"
#include "frontend/games/sign_in_panel.h"
#include "match/seams/match_hooks.h"
#include "match/stats/stat_fin_partie.h"
#include "platform/engine/engine.h"

namespace semailles::app {

void wireGames(platform::Engine& engine) {
    // One set of ids serves the achievements, the leaderboards and the screens, so that they
    // agree.
    const frontend::GamesIds ids = frontend::configuredGamesIds();
    auto& hooks = engine.state<match::MatchHooks>();
    hooks.achievements = std::make_shared<frontend::Achievements>(engine.games(), engine.settings(), ids);
    hooks.leaderboards = std::make_shared<frontend::Leaderboards>(engine.games(), ids);
    engine.games().setSignInPrompt(std::make_shared<frontend::SignInPanel>(engine));
    frontend::registerGamesScenes(engine, ids);
}

void wireStatistics(platform::Engine& engine) {
    match::ajouterStatistiquesAuJeu(engine);
    engine.state<match::MatchHooks>().statistics = std::make_shared<match::StatistiquesDuMatch>(engine);
}

} // namespace semailles::app
