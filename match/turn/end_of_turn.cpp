// The end of a turn: the move passes, the loser test, who plays next, the undo button and the bonus gauge.
#include "board/end_of_game.h"
#include "match/config/match_config.h"
#include "match/scene/jeu_names.h"
#include "match/turn/partie_state.h"
#include "match/kinds/match_rules.h"
#include "match/model/match_board.h"
#include "match/model/move_requests.h"
#include "match/model/side_registry.h"
#include "match/turn/traitements_partages.h"
#include "match/turn/traitements_state.h"
#include "match/model/un_trou.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/tween.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "progress/settings_keys.h"

#include <algorithm>
#include <cmath>

namespace semailles::match {

// Undo is offered this many times unless it was bought.
constexpr int kEssaisUndo = 11;
// What the bonus gauge gains after a move of the player that leaves them ahead: five such moves fill it.
constexpr float kMonteeJauge = 0.2f;

namespace keys = progress::keys;
using board::Side;

void TraitementsPartages::jemeCouche(Side side) {
    auto& e = engine();
    const auto& config = state<MatchConfig>();
    const MatchRules& rules = regles();
    changerEtat(side);
    moveUnderWay_ = false;
    state<MoveRequests>().clear();
    afficherBoutonUndo(side);

    const auto perdant = rules.perdant(state<MatchBoard>());
    if (perdant && !state<PartieState>().partieTerminee) {
        // The booking is stored as one: counters, scores, gold, quests and a boss's reward together.
        e.settings().transaction([&] { finDePartie(*perdant); });
    } else if (!perdant) {
        const Side aJouer = board::other(side);
        // A star is for one turn of the player: gone once the other side is to move.
        if (aJouer == Side::Bot && rules.etoiles()) {
            for (int c = 0; c < board::kColumns; ++c) montrer(jeu::Etoile(c), false);
            state<TraitementsState>().isEtoileStillActivate = false;
        }
        // No message: the kind announces the turn itself once it is ready (a boss's swap shown first).
        std::string annonce = rules.passerLaMain(aJouer);
        if (!annonce.empty()) AffichageQuiDoitJouer(aJouer == Side::Humain ? 0 : 1, kAnnonceDuTour, std::move(annonce));
    }
    monterJauge(side);
    if (!config.isTuto()) {
        registry(e, side).activerColliders();
        state<TraitementsState>().typeEnCours = std::string(board::sideName(side));
    }
    if (rules.etoiles()) startRoutine(etoileDuFrameSuivant(side));
}

void TraitementsPartages::afficherBoutonUndo(Side side) {
    if (!regles().undoOffert()) return;
    if (side == Side::Humain) {
        montrer(jeu::BoutonUndo, false);
        return;
    }
    auto& settings = engine().settings();
    const auto& saved = state<Humain>().plateauCoupsPrecedents;
    const bool sauvegarde = saved.total() > 0;
    if (sauvegarde && (settings.getInt(keys::nbEssaiUndo) < kEssaisUndo || settings.hasKey(keys::undo))) {
        settings.setInt(keys::nbEssaiUndo, settings.getInt(keys::nbEssaiUndo) + 1);
        montrer(jeu::BoutonUndo, true);
    }
}

void TraitementsPartages::monterJauge(Side side) {
    const auto& config = state<MatchConfig>();
    if (!regles().aidesDuJoueur() || config.isTuto() || side != Side::Humain) return;
    if (state<Humain>().getClone().total() <= state<Bot>().getClone().total()) return;
    auto& settings = engine().settings();
    // Kept in hundredths and at most full, so that five rises make exactly a full gauge.
    const float jauge = std::min(1.0f, std::round((settings.getFloat(keys::jaugeHumain) + kMonteeJauge) * 100) / 100);
    settings.setFloat(keys::jaugeHumain, jauge);
    if (auto* bouton = objet(jeu::BoutonBonus))
        if (auto* image = bouton->getComponent<platform::Image>()) image->fillAmount = jauge;
}

} // namespace semailles::match
