/*
 * Sets up a match scene and settles who plays first. start clears the end-of-match flag, draws the
 * computer's name and hands over to commencer of the current rules, which receives this object and
 * can call its public steps: dress the board, lay out a side, wait for an opponent, draw the first
 * player. The online wait is a countdown routine that runs against a check made in update. Both
 * share chercheAdversaire_, and whichever ends the search first clears it.
 */
#include "match/scene/jeu_names.h"
#include "match/turn/gestionnaire_partie.h"

#include "board/layouts.h"
#include "match/rewards/efficiency_record.h"
#include "match/turn/engine_draw.h"
#include "match/config/map_match.h"
#include "match/config/match_config.h"
#include "match/seams/match_hooks.h"
#include "match/seams/online_match.h"
#include "match/turn/partie_state.h"
#include "match/rewards/quest_checks.h"
#include "match/scene/jeu_scene.h"
#include "match/scene/scene_change.h"
#include "match/scene/scene_lookup.h"
#include "match/kinds/sur_cet_appareil.h"
#include "match/model/match_board.h"
#include "match/model/seed_pool.h"
#include "match/model/side_registry.h"
#include "match/seams/text_lookup.h"
#include "match/turn/traitements_partages.h"
#include "match/turn/traitements_state.h"
#include "match/model/un_trou.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "progress/settings_keys.h"

#include <algorithm>
#include <array>

namespace semailles::match {

namespace keys = progress::keys;
using board::Side;

namespace {

constexpr std::array<const char*, 6> kNomsCpu{"Zokwezo", "Youkou", "Loro", "Mara", "Nzara", "Poko"};

// Lists the human side's labels first, then the computer's. Null holes and null labels are left
// out, so the callers can use each pointer unchecked, but the list may be empty.
std::vector<platform::Text*> labelsDesTrous(platform::Engine& e) {
    std::vector<platform::Text*> labels;
    for (Side side : {Side::Humain, Side::Bot})
        for (const auto& row : registry(e, side).plateau)
            for (UnTrou* hole : row)
                if (hole && hole->textnbPion) labels.push_back(hole->textnbPion);
    return labels;
}

// The stored skin names a picture resource: only the boards the shop sells, anything else the default one.
std::string nomDuPlateau(const std::string& stored) {
    for (std::string_view name : keys::boardNames)
        if (name == stored) return stored;
    return std::string(keys::plateauDefault);
}

} // namespace

// The pointers are used unchecked, so the list must hold no null.
void changementCouleurNbPion(const std::vector<platform::Text*>& labels, const std::string& couleur) {
    for (platform::Text* label : labels)
        label->color = couleur == "N" ? platform::Color::black() : platform::Color::white();
}

// Both names are written on either device, but only the one whose player is not red turns the
// upper name. The angle is set, not added, so a second call changes nothing more.
void changerOrientationTexteOnline(platform::Engine& e, const std::string& rouge, const std::string& bleu) {
    ecrire(e, jeu::TextHumain, "<b> " + rouge + " </b>");
    ecrire(e, jeu::TextIa, "<b> " + bleu + " </b>");
    if (!e.state<OnlineState>().isRouge)
        if (auto* o = objet(e, jeu::TextIa)) o->transform.rotation.z = 180;
}

void ChangerOrientationEtTexteMultijoueurOffLine(platform::Engine& e) {
    for (int row = 0; row < board::kRows; ++row)
        for (int c = 0; c < board::kColumns; ++c) {
            // Row then column form the end of the object's name: row 0, column 1 gives "01", hence
            // TIA01 and TrouIA01.
            const std::string rc = std::to_string(row) + std::to_string(c);
            for (const std::string& nom : {"TIA" + rc, "TrouIA" + rc})
                if (auto* o = e.findIncludingInactive(nom)) o->transform.rotation.z = 180;
        }
    // Beside the second player, at the top edge, facing them, the seeds' mark on their side of the number.
    const std::array<std::pair<const char*, platform::Vec3>, 3> totals{{{jeu::NbPionBasIaText, {1190, 30, 0}},
                                                                        {jeu::NbPionHautIaText, {1190, 30, 0}},
                                                                        {jeu::IconeGrainesIa, {1240, 30, 0}}}};
    // Inactive objects are looked up too, so a total that is hidden now is already placed and
    // turned when it gets shown.
    for (const auto& [nom, at] : totals)
        if (auto* o = e.findIncludingInactive(nom)) {
            o->transform.position = at;
            o->transform.rotation.z = 180;
        }
    const std::string pseudo = e.settings().getString(keys::pseudoJoueurFromGoogle);
    const auto& texts = e.state<MatchTexts>();
    ecrire(e, jeu::TextHumain, pseudo.empty() ? texts.get("game.player1") : pseudo);
    ecrire(e, jeu::TextIa, texts.get("game.player2"));
    if (auto* o = objet(e, jeu::TextIa)) o->transform.rotation.z = 180;
    for (const char* nom : {jeu::TextScoreFixe, jeu::TextInfoScore, jeu::TextGold, jeu::IconeGold}) montrer(e, nom, false);
}

std::string GestionnairePartie::getNomCpu() {
    // The upper bound is exclusive: with six names the draw gives an index from 0 to 5.
    std::string nom = kNomsCpu[engine().random().range(0, static_cast<int>(kNomsCpu.size()))];
    state<PartieState>().nompCpuGenere = nom;
    return nom;
}

// The first label decides for the whole board: if it is hidden all are shown, otherwise all are
// hidden. Labels in a mixed state therefore end up alike.
void GestionnairePartie::niveauSage() {
    const auto labels = labelsDesTrous(engine());
    if (labels.empty()) return;
    const bool montrerTout = !labels.front()->gameObject().activeSelf();
    for (platform::Text* label : labels) label->gameObject().setActive(montrerTout);
}

void GestionnairePartie::start() {
    auto& e = engine();
    auto& settings = e.settings();
    const auto& texts = state<MatchTexts>();
    e.setTimeScale(1);

    montrer(e, jeu::BoutonNiveauSage, settings.hasKey(keys::niveauSage));
    ecrire(e, jeu::TextRejouer, texts.get("game.restart2"));
    ecrire(e, jeu::TextOuiRejouer, texts.get("game.yes"));
    ecrire(e, jeu::TextNonRejouer, texts.get("game.non"));

    auto& partie = state<PartieState>();
    // Kept in the shared state for posterCoupOrdinateur, which writes the computer's level there.
    state<Bot>().textScoreFixeS = texte(e, jeu::TextScoreFixe);
    // The end of turn books a finished match only while this is false, so a value left by the
    // previous match would keep this one from being booked.
    partie.partieTerminee = false;
    // The name is drawn for every match, so that the draws that follow are the same; online, the opponent's
    // own name comes with its card.
    const std::string nomCpu = getNomCpu();
    ecrire(e, jeu::TextIa, state<MatchConfig>().isOnline() ? std::string() : nomCpu);

    // Comes last because the rules may call back into this object and begin play, which needs the
    // label, the flag and the name set above.
    traitements_.regles().commencer(*this);
}

void GestionnairePartie::habillerPlateau() {
    auto& e = engine();
    changementCouleurNbPion(labelsDesTrous(e), e.settings().getString(keys::couleurNbPion));
    // The object may be absent, but one found under this name must carry an Image, as the
    // component is used unchecked.
    if (auto* image = objet(e, jeu::ImagePlateau))
        image->getComponent<platform::Image>()->sprite = "plateaux/" + nomDuPlateau(e.settings().getString(keys::plateauSkin));
}

void GestionnairePartie::poserCote(Side side, const board::HalfBoard& layout) {
    for (int row = 0; row < board::kRows; ++row)
        for (int c = 0; c < board::kColumns; ++c) initialiserPionDansTrou(engine(), side, {row, c}, layout.at(row, c));
}

void GestionnairePartie::attendreAdversaire() {
    auto& e = engine();
    const bool carte = state<MatchConfig>().isModeMap();
    ecrire(e, jeu::TextRechercheJoueur, state<MatchTexts>().get(carte ? "game.textRechercheJoueurOnlineMap"
                                                                   : "game.textRechercheJoueurOnline"));
    montrer(e, jeu::TextCompteARebours, carte);
    montrer(e, jeu::PanelRechercheJoueur, true);
    state<Humain>().desactiverTrous();
    state<Bot>().desactiverTrous();
    montrer(e, jeu::PlateauVide, true);
    // Nobody comes in two minutes: the player plays the computer instead (the count shows on the map only).
    chercheAdversaire_ = true;
    // The id is kept so that finDeLaRecherche can stop the count. The flag set just before makes
    // updateDue ask for an update every frame while the search lasts.
    recherche_ = startRoutine(compteARebours());
}

platform::Routine GestionnairePartie::compteARebours() {
    auto& e = engine();
    // Shows 120 down to 1, one number per second. Zero is never written: after the 1 has had its
    // second, the loop ends and the computer takes the seat.
    for (int n = kAttenteAdversaire; n >= 1; --n) {
        ecrire(e, jeu::TextCompteARebours, std::to_string(n));
        co_await platform::realSeconds(1);
    }
    // From here on an arrival no longer counts, since finDeLaRecherche returns at once when the
    // flag is down.
    chercheAdversaire_ = false;
    // A zone's match stays the zone's, at its difficulty; any other becomes a classic one, so that its result
    // is never booked on a zone. The next match says why the computer plays.
    auto& config = state<MatchConfig>();
    // Must precede the scene load: the next scene picks its rules from config.match.
    config.match = config.match.withComputer();
    auto& online = state<OnlineState>();
    // Read by quiCommence in the match that follows, so it has to live in the shared state and not
    // in this component.
    online.personneVenu = true;
    if (online.match) online.match->quitterSalle();
    chargerScene(e, kSceneJeu);
}

// Acts only when a search is running and the room holds at least two players. Lowering the flag
// also makes updateDue return kNever, which ends the checks made every frame.
void GestionnairePartie::finDeLaRecherche() {
    auto online = state<OnlineState>().match;
    if (!chercheAdversaire_ || !online || online->nombreDeJoueurs() < 2) return;
    chercheAdversaire_ = false;
    // Left running, the count would reach its end and load a match against the computer over the
    // one that has just found its opponent.
    stopRoutine(recherche_);
    montrer(engine(), jeu::PanelRechercheJoueur, false);
}

void GestionnairePartie::quiCommence(const SurCetAppareil& regles) {
    auto& e = engine();
    // Gives 0 or 1, the same coding that AffichageQuiDoitJouer expects: 0 for the human side, 1
    // for the other. That is why r is passed on unchanged at the end.
    const int r = e.random().range(0, 2);
    const Side premier = r == 0 ? Side::Humain : Side::Bot;
    regles.premierTire(premier);
    state<MatchBoard>().setToMove(premier);
    if (regles.aidesDuJoueur())
        if (auto* bouton = objet(e, jeu::BoutonBonus))
            bouton->getComponent<platform::Button>()->interactable =
                premier == Side::Humain && bouton->getComponent<platform::Image>()->fillAmount >= 1;
    std::string annonce = regles.annonceDebut(premier);
    // The match that replaces an empty room says why the computer plays.
    if (auto& online = state<OnlineState>(); online.personneVenu) {
        // Cleared on first use, so the explanation appears in one match and not in those after it.
        online.personneVenu = false;
        annonce = state<MatchTexts>().get("game.online.personnevenu") + "\n" + annonce;
    }
    traitements_.AffichageQuiDoitJouer(r, kAnnonceDebut, annonce);
}

platform::Micros GestionnairePartie::updateDue() const {
    return chercheAdversaire_ ? engine().realNow() : platform::kNever;
}

void GestionnairePartie::update() { finDeLaRecherche(); }

} // namespace semailles::match
