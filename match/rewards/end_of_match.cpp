// The end of the match: the booking of the outcome, final scores, gold and the replay choice.
#include "match/config/map_match.h"
#include "match/kinds/match_rules.h"
#include "match/config/match_config.h"
#include "match/scene/jeu_names.h"
#include "match/seams/match_hooks.h"
#include "match/seams/online_match.h"
#include "match/turn/partie_state.h"
#include "match/rewards/quest_checks.h"
#include "match/model/side_registry.h"
#include "match/turn/traitements_partages.h"
#include "match/turn/traitements_state.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui/text.h"
#include "progress/record.h"
#include "progress/settings_keys.h"
#include "progress/wallet.h"

namespace semailles::match {

// The replay panel comes this long after the end of the match, once its message has been read.
constexpr double kAttentePanelRejouer = 3.5;

namespace keys = progress::keys;
using board::Side;

void TraitementsPartages::finDePartie(Side perdant) {
    auto& e = engine();
    auto& settings = e.settings();
    const auto& hooks = state<MatchHooks>();
    state<PartieState>().partieTerminee = true;
    montrer(jeu::MarqueurTourHumain, false);
    montrer(jeu::MarqueurTourIa, false);
    if (!state<MatchConfig>().match.played()) {
        // A watched match: the winner is named and nothing is booked, archived or counted.
        AffichageQuiDoitJouer(perdant == Side::Humain ? 1 : 0, 1, regles().reserver(perdant == Side::Humain));
        return;
    }
    progress::Record record(settings);
    record.ouvrir();
    verificationCapture(e, state<TraitementsState>().nbTour);
    const int victoiresAvant = record.victoires();

    const bool local = !state<MatchConfig>().isOnline() || state<OnlineState>().isRouge;
    // The kind's loser test decides; the classic one names "humain" exactly when it has no playable hole.
    const bool perdu = perdant == Side::Humain;
    ecrire(jeu::TextResultat, cle((local ? perdu : state<Bot>().aijePerdu()) ? "game.youloose" : "game.youwin"));
    if (!perdu && regles().comptePionsPris()) settings.setInt(keys::nbPionPionPris, state<Humain>().getClone().total());
    const std::string message = regles().reserver(perdu);
    // The wins' achievements read the count once this match's win is booked.
    if (hooks.achievements && record.victoires() > victoiresAvant)
        hooks.achievements->victoiresEtNiveau(record.victoires());
    AffichageQuiDoitJouer(perdant == Side::Humain ? 1 : 0, 1, message);
    if (hooks.archive) hooks.archive->archiverPartie(perdant);

    if (hooks.profile) hooks.profile->sauvegarderEtSynchroniser();
    if (regles().proposerRejouer(perdu)) gestionFinPartie();
    if (hooks.statistics) hooks.statistics->calculerStatistiques();
}

// score refers to the field in the shared state, so the addition lasts beyond this call. From 100
// with an increment of 20, the label ends in "120(+20)" and 120 is recorded.
void TraitementsPartages::majScore(int& score, std::string_view cleScore, int increment) {
    auto& settings = engine().settings();
    score += increment;
    if (auto* label = state<Bot>().textScoreFixeS)
        label->text = cle("game.scorepartieencours") + " : " + std::to_string(score) + "(+" +
                      std::to_string(increment) + ")";
    progress::Record(settings).enregistrerScore(cleScore, score);
}

void TraitementsPartages::majScoreHumainPartie(int increment) {
    majScore(state<TraitementsState>().scoreRougePartie, keys::scoreRougePartie, increment);
}

void TraitementsPartages::majScoreJoueur2(int increment) {
    majScore(state<TraitementsState>().scoreBleuPartieJoueur2, keys::scoreBleuPartieJoueur2, increment);
}

void TraitementsPartages::gestionFinMap(typeAttque attaque) {
    auto& e = engine();
    auto& settings = e.settings();
    const MatchSpec& match = state<MatchConfig>().match;
    // A match against another device is booked by the room that refereed it, on the backend.
    if (!match.online()) progress::Record(settings).victoire();
    majScoreHumainPartie(kBonusVictoire);
    verificationHorsLigne(e);
    if (!match.map()) return;
    if (match.action == actionOnline::Defendre)
        if (auto achievements = state<MatchHooks>().achievements) achievements->premiereDefenseZone();
    verificationCarte(e);
    state<MapMatch>().attaqueDuScore = attaque;
    if (match.online()) return;
    if (!settings.hasKey(keys::scoreMapZone)) {
        settings.setInt(keys::scoreMapZone, 1);
        settings.setInt(keys::numZoneEnCours, match.zone);
    } else if (progress::Wallet(settings).attackPoints() > 0) {
        settings.setInt(keys::scoreMapZone, settings.getInt(keys::scoreMapZone) + 1);
        settings.setInt(keys::numZoneEnCours, match.zone);
    }
}

void TraitementsPartages::animationNbGold_2(int montant) { ajouterOr(montant, 0.1); }

// The new balance is stored at once and only the label counts up, so that two awards running together, or
// a scene left before the count ends, lose no gold.
void TraitementsPartages::ajouterOr(int montant, double pas) {
    // The label's starting point is worked back from the new balance: an award of 50 that brings
    // it to 250 counts up from 200.
    const int jusqua = progress::Wallet(engine().settings()).addGold(montant);
    startRoutine(compterOr(jusqua - montant, jusqua, pas));
}

platform::Routine TraitementsPartages::compterOr(int depuis, int jusqua, double pas) {
    // Counting from 200 to 250 writes 201 first and 250 last. An award of 0 skips the loop and
    // goes straight to the final write.
    for (int n = depuis; n < jusqua; ++n) {
        co_await platform::seconds(pas);
        ecrire(jeu::TextGold, std::to_string(n + 1));
    }
    // Read from the wallet again rather than taken from jusqua, so that when two counts overlap
    // the label still ends on the real balance.
    ecrire(jeu::TextGold, std::to_string(progress::Wallet(engine().settings()).gold()));
}

void TraitementsPartages::gestionFinPartie() { startRoutine(panelRejouer()); }

platform::Routine TraitementsPartages::panelRejouer() {
    co_await platform::seconds(kAttentePanelRejouer);
    ecrire(jeu::TextRejouer, cle("game.restart2"));
    ecrire(jeu::TextOuiRejouer, cle("game.yes"));
    ecrire(jeu::TextNonRejouer, cle("game.non"));
    montrer(jeu::PanelRejouer, true);
    if (state<MatchConfig>().isOnline())
        if (auto online = state<OnlineState>().match) online->finDePartie();
}

} // namespace semailles::match
