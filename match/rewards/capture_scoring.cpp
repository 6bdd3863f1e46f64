// What a capture scores: the combo, the running score display and the capture quests.
#include "match/config/match_config.h"
#include "match/scene/jeu_names.h"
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

// The combo, then the running score, each shows this long after a capture.
constexpr double kDureeAffichageScore = 2;

namespace keys = progress::keys;
using board::Side;

void TraitementsPartages::effetsCapture(Side side, int c, int colonneAdverse) {
    regles().apresCapture(side, c, colonneAdverse);
}

// Overwrites the side's last capture size, raises its combo and starts the routine that scores it.
// The routine adds to the score ahead of its first wait, so it has to start before the label is
// written. In a tutorial it leaves without scoring: the combo still rises, but the label repeats
// the old score.
void TraitementsPartages::compterCapture(Side side, int seeds) {
    auto& s = state<TraitementsState>();
    const bool joueur2 = side == Side::Bot;
    (joueur2 ? s.nbPionMangeScoringJoueur2 : s.nbPionMangeScoring) = seeds;
    // Raised before use, so from 0 the first capture is multiplied by 1.
    const int combo = ++(joueur2 ? s.comboScoringJoueur2 : s.comboScoringJoueur1);
    startRoutine(calculEtAffichageScore(seeds, combo, joueur2));
    // The running score, this capture included: the stored one lags behind until its display has ended.
    if (auto* label = state<Bot>().textScoreFixeS)
        label->text = cle("game.scorepartieencours") + " : " +
                      std::to_string(joueur2 ? s.scoreBleuPartieJoueur2 : s.scoreRougePartie);
}

// A capture of 15 seeds is the smallest that counts. `marquer` governs only the stored mark; the
// capture check runs either way.
void TraitementsPartages::queteGrosseCapture(int seeds, bool marquer) {
    if (seeds <= 14) return;
    if (marquer) engine().settings().setString(keys::quete20ok, "ok");
    verificationCapture(engine(), state<TraitementsState>().nbTour);
}

platform::Routine TraitementsPartages::calculEtAffichageScore(int seeds, int combo, bool joueur2) {
    auto& e = engine();
    if (state<MatchConfig>().isTuto()) co_return;
    auto& s = state<TraitementsState>();
    // A reference into the shared state: read again after the waits, it includes captures scored
    // meanwhile.
    int& score = joueur2 ? s.scoreBleuPartieJoueur2 : s.scoreRougePartie;
    const std::string_view cleScore = joueur2 ? keys::scoreBleuPartieJoueur2 : keys::scoreRougePartie;
    // From a score of 10, 4 seeds at combo 2 make 18. The text shows "4 x 2", then 18 two seconds
    // later, and is emptied after two more.
    score += seeds * combo;
    platform::GameObject* info = objet(jeu::TextInfoScore);
    auto punch = [&] {
        if (info) e.tweens().punchScale(*info, {0.1f, 0.1f, 0.1f}, 1, 1);
    };
    ecrire(jeu::TextInfoScore, cle("game.capturecombo") + " : " + std::to_string(seeds) + " x " + std::to_string(combo));
    punch();
    co_await platform::seconds(kDureeAffichageScore);
    ecrire(jeu::TextInfoScore, cle("game.scorepartieencours") + " : " + std::to_string(score));
    punch();
    co_await platform::seconds(kDureeAffichageScore);
    ecrire(jeu::TextInfoScore, "");
    // Stores the total as it stands now, so a display that ends while another runs also saves the
    // later capture's points.
    e.settings().setInt(cleScore, score);
}

} // namespace semailles::match
