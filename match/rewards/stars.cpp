// Stars: now and then a hundred gold over a "bot" column the player could capture next.
#include "match/scene/jeu_names.h"
#include "match/seams/match_hooks.h"
#include "match/turn/partie_state.h"
#include "match/model/side_registry.h"
#include "match/turn/traitements_partages.h"
#include "match/turn/traitements_state.h"
#include "platform/engine/engine.h"
#include "progress/settings_keys.h"

namespace semailles::match {

// A star waits 4 to 9 of the player's ends of turn, shows for 20 s, and its capture wins 100 gold counted up
// a coin every 0.05 s.
constexpr int kAttenteEtoileMin = 4;
constexpr int kAttenteEtoileMax = 10;
constexpr double kDureeEtoile = 20;
constexpr int kOrEtoile = 100;
constexpr double kPasOrEtoile = 0.05;

using board::Side;

platform::Routine TraitementsPartages::etoileDuFrameSuivant(Side side) {
    co_await platform::nextFrame();
    affichageEtoile(side);
}

void TraitementsPartages::affichageEtoile(Side side) {
    auto& s = state<TraitementsState>();
    if (state<PartieState>().partieTerminee || nbTotaleEtoile_ > 3) return;
    auto& random = engine().random();
    if (!s.isAffichageEtoiloiseActivate) {
        if (s.nbAttenteEtoile == 0) {
            s.nbAttenteEtoile = random.range(kAttenteEtoileMin, kAttenteEtoileMax);
        } else if (++s.nbEtoileCompteur == s.nbAttenteEtoile) {
            s.isAffichageEtoiloiseActivate = true;
            s.nbAttenteEtoile = s.nbEtoileCompteur = 0;
        }
        return;
    }
    if (side != Side::Bot) return;
    s.isAffichageEtoiloiseActivate = false;
    const std::vector<int> colonnes = board::getCoordTrousBouffableIa(state<Bot>().getClone());
    if (colonnes.empty()) return;
    s.colonneEtoile = colonnes[random.range(0, static_cast<int>(colonnes.size()))];
    montrer(jeu::Etoile(s.colonneEtoile), true);
    if (auto sounds = state<MatchHooks>().sounds) sounds->play("apparition");
    s.isEtoileStillActivate = true;
    // Counted as it shows: a newer star stops the older one's routine, which must not lose its count.
    ++nbTotaleEtoile_;
    engine().routines().stop(etoileRoutine_);
    etoileRoutine_ = startRoutine(etoileMontree());
}

platform::Routine TraitementsPartages::etoileMontree() {
    co_await platform::seconds(kDureeEtoile);
    auto& s = state<TraitementsState>();
    if (s.colonneEtoile >= 0) montrer(jeu::Etoile(s.colonneEtoile), false);
    s.isEtoileStillActivate = false;
}

void TraitementsPartages::animationNbGold(int colonne) {
    auto& s = state<TraitementsState>();
    if (!s.isEtoileStillActivate || colonne != s.colonneEtoile) return;
    montrer(jeu::Etoile(colonne), false);
    if (auto sounds = state<MatchHooks>().sounds) sounds->play("explosion");
    s.isEtoileStillActivate = false;
    ajouterOr(kOrEtoile, kPasOrEtoile);
}

} // namespace semailles::match
