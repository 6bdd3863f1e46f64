// What a capture scores: the combo, the running score display and the capture quests.
#include "match/config/match_config.h"
#include "match/seams/online_match.h"
#include "match/rewards/quest_checks.h"
#include "match/seams/match_hooks.h"
#include "match/model/side_registry.h"
#include "match/turn/traitements_partages.h"
#include "match/turn/traitements_state.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/tween.h"
#include "platform/engine/ui/text.h"
#include "progress/settings_keys.h"

namespace semailles::match {

namespace keys = progress::keys;
using board::Side;

void TraitementsPartages::effetsCapture(Side side, int c, int colonneAdverse) {
    auto& e = engine();
    auto& s = state<TraitementsState>();
    const auto& config = state<MatchConfig>();
    const bool rouge = state<OnlineState>().isRouge;
    // The running score, this capture included: the stored one lags behind until its display has ended.
    auto ecrireScoreFixe = [&](int score) {
        if (auto* label = state<Bot>().textScoreFixeS)
            label->text = cle("game.scorepartieencours") + " : " + std::to_string(score);
    };
    auto captureQuete = [&] {
        if (c > 14) {
            e.settings().setString(keys::quete20ok, "ok");
            verificationCapture(e, s.nbTour);
        }
    };

    if (side == Side::Humain && !config.isOnline && !config.isTuto) {
        animationNbGold(colonneAdverse);
        s.nbPionMangeScoring = c;
        captureQuete();
        ++s.comboScoringJoueur1;
        startRoutine(calculEtAffichageScore(c, s.comboScoringJoueur1, false));
        ecrireScoreFixe(s.scoreRougePartie);
        validerSiTenue(e, 0, true, 1, c);
        validerSiTenue(e, 1, config.isSinglePlayer, 2, c);
    } else if (side == Side::Bot && config.isOnline && !rouge) {
        captureQuete();
        s.nbPionMangeScoringJoueur2 = c;
        ++s.comboScoringJoueur2;
        startRoutine(calculEtAffichageScore(c, s.comboScoringJoueur2, true));
        ecrireScoreFixe(s.scoreBleuPartieJoueur2);
    } else if (side == Side::Humain && config.isOnline && rouge) {
        s.nbPionMangeScoring = c;
        if (c > 14) verificationCapture(e, s.nbTour);
        ++s.comboScoringJoueur1;
        startRoutine(calculEtAffichageScore(c, s.comboScoringJoueur1, false));
        ecrireScoreFixe(s.scoreRougePartie);
    }
}

platform::Routine TraitementsPartages::calculEtAffichageScore(int seeds, int combo, bool joueur2) {
    auto& e = engine();
    if (state<MatchConfig>().isTuto) co_return;
    auto& s = state<TraitementsState>();
    int& score = joueur2 ? s.scoreBleuPartieJoueur2 : s.scoreRougePartie;
    const std::string_view cleScore = joueur2 ? keys::scoreBleuPartieJoueur2 : keys::scoreRougePartie;
    score += seeds * combo;
    platform::GameObject* info = objet("TextInfoScore");
    auto punch = [&] {
        if (info) e.tweens().punchScale(*info, {0.1f, 0.1f, 0.1f}, 1, 1);
    };
    ecrire("TextInfoScore", cle("game.capturecombo") + " : " + std::to_string(seeds) + " x " + std::to_string(combo));
    punch();
    co_await platform::seconds(2);
    ecrire("TextInfoScore", cle("game.scorepartieencours") + " : " + std::to_string(score));
    punch();
    co_await platform::seconds(2);
    ecrire("TextInfoScore", "");
    e.settings().setInt(cleScore, score);
}

} // namespace semailles::match
