// The end of a turn: the move passes, the loser test, who plays next, the undo button and the bonus gauge.
#include "board/end_of_game.h"
#include "match/config/match_config.h"
#include "match/seams/online_match.h"
#include "match/turn/partie_state.h"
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

namespace keys = progress::keys;
using board::Side;

void TraitementsPartages::jemeCouche(Side side) {
    auto& e = engine();
    const auto& config = state<MatchConfig>();
    changerEtat(side);
    moveUnderWay_ = false;
    state<MoveRequests>().clear();
    afficherBoutonUndo(side);

    auto& humain = state<Humain>();
    auto& bot = state<Bot>();
    const auto perdant = board::classicLoser(humain.getClone(), bot.getClone());
    if (perdant && !state<PartieState>().partieTerminee) {
        finDePartie(*perdant);
    } else if (!perdant) {
        if (config.isOnline) {
            const bool rouge = state<OnlineState>().isRouge;
            if (rouge) humain.activerColliders(); else bot.activerColliders();
            if (rouge) bot.desactiverColliders(); else humain.desactiverColliders();
        }
        const std::string pseudo = e.settings().getString(keys::pseudoJoueurFromGoogle);
        std::string message;
        if (state<MatchBoard>().isToMove(Side::Humain)) {
            if (unJoueurHorsLigne()) {
                if (auto* bouton = objet("BoutonBonus")) {
                    bouton->getComponent<platform::Button>()->interactable = true;
                    auto* jauge = bouton->getComponent<platform::Image>();
                    if (jauge && jauge->fillAmount >= 1) e.tweens().punchScale(*bouton, {1, 1, 1}, 2, 3);
                }
            }
            if (config.isOnline)
                message = humain.nomJoueurOnline + " " + cle("game.yourturn");
            else if (!pseudo.empty())
                message = pseudo + " " + cle("game.yourturn");
            else
                message = cle("game.player1Joue");
            AffichageQuiDoitJouer(0, 1, message);
        } else {
            if (!config.isOnline) {
                for (int c = 0; c < board::kColumns; ++c) montrer("Etoile" + std::to_string(c), false);
                state<TraitementsState>().isEtoileStillActivate = false;
            }
            if (unJoueurHorsLigne() && !config.isTuto)
                if (auto* bouton = objet("BoutonBonus")) bouton->getComponent<platform::Button>()->interactable = false;
            if (config.isOnline)
                message = bot.nomJoueurOnline + " " + cle("game.yourturn");
            else if (config.isSinglePlayer)
                message = state<PartieState>().nompCpuGenere + " " + cle("game.cpuJoue");
            else
                message = cle("game.player2Joue");
            AffichageQuiDoitJouer(1, 1, message);
        }
    }
    monterJauge(side);
    if (!config.isTuto) {
        registry(e, side).activerColliders();
        state<TraitementsState>().typeEnCours = std::string(board::sideName(side));
    }
    if (!config.isOnline) startRoutine(etoileDuFrameSuivant(side));
}

void TraitementsPartages::afficherBoutonUndo(Side side) {
    if (!unJoueurHorsLigne()) return;
    if (side == Side::Humain) {
        montrer("BoutonUndo", false);
        return;
    }
    auto& settings = engine().settings();
    const auto& saved = state<Humain>().plateauCoupsPrecedents;
    const bool sauvegarde = saved.total() > 0;
    if (sauvegarde && (settings.getInt(keys::nbEssaiUndo) < 11 || settings.hasKey(keys::undo))) {
        settings.setInt(keys::nbEssaiUndo, settings.getInt(keys::nbEssaiUndo) + 1);
        montrer("BoutonUndo", true);
    }
}

void TraitementsPartages::monterJauge(Side side) {
    const auto& config = state<MatchConfig>();
    if (!unJoueurHorsLigne() || config.isTuto || side != Side::Humain) return;
    if (state<Humain>().getClone().total() <= state<Bot>().getClone().total()) return;
    auto& settings = engine().settings();
    // Kept in hundredths and at most full, so that five rises make exactly a full gauge.
    const float jauge = std::min(1.0f, std::round((settings.getFloat(keys::jaugeHumain) + 0.2f) * 100) / 100);
    settings.setFloat(keys::jaugeHumain, jauge);
    if (auto* bouton = objet("BoutonBonus"))
        if (auto* image = bouton->getComponent<platform::Image>()) image->fillAmount = jauge;
}

} // namespace semailles::match
