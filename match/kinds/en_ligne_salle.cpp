#include "match/kinds/en_ligne_salle.h"

#include "board/room_protocol.h"
#include "board/hole_names.h"
#include "board/layouts.h"
#include "match/config/match_config.h"
#include "match/model/match_board.h"
#include "match/model/move_requests.h"
#include "match/model/side_registry.h"
#include "match/model/un_trou.h"
#include "match/scene/jeu_names.h"
#include "match/scene/jeu_scene.h"
#include "match/scene/online_objects.h"
#include "match/scene/scene_change.h"
#include "match/scene/scene_lookup.h"
#include "match/seams/match_hooks.h"
#include "match/seams/text_lookup.h"
#include "match/turn/gestionnaire_partie.h"
#include "match/turn/partie_state.h"
#include "match/turn/traitements_partages.h"
#include "match/turn/traitements_state.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "progress/files/nom_en_ligne.h"
#include "progress/settings_keys.h"

namespace semailles::match {

namespace keys = progress::keys;
using board::Side;
using platform::RoomValue;

namespace {

namespace room = board::room;

std::string texteDe(const std::vector<RoomValue>& args, std::size_t i) {
    if (i >= args.size()) return {};
    if (const auto* s = std::get_if<std::string>(&args[i])) return *s;
    return {};
}

std::optional<std::int64_t> entierDe(const std::vector<RoomValue>& args, std::size_t i) {
    if (i >= args.size()) return std::nullopt;
    if (const auto* n = std::get_if<std::int64_t>(&args[i])) return *n;
    return std::nullopt;
}

std::string proprieteTexte(const platform::RoomPlayer& player, const std::string& key) {
    auto it = player.properties.find(key);
    if (it == player.properties.end()) return {};
    if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
    return {};
}

} // namespace

void PunBantolu::awake() {
    rooms_ = &engine().rooms();
    if (!state<MatchConfig>().isOnline()) return;
    auto& online = state<OnlineState>();
    // The component lives as long as the match scene; the state only borrows it.
    online.match = std::shared_ptr<OnlineMatch>(static_cast<OnlineMatch*>(this), [](OnlineMatch*) {});
    online.isRouge = rooms_->isMasterClient();
}

void PunBantolu::onDestroy() {
    rooms_->removeListener(*this);
    auto& online = state<OnlineState>();
    if (online.match.get() == static_cast<OnlineMatch*>(this)) online.match.reset();
}

board::Side PunBantolu::local() const {
    return state<OnlineState>().isRouge ? Side::Humain : Side::Bot;
}

TraitementsPartages& PunBantolu::tp() const {
    return *engine().findIncludingInactive(jeu::Gestionnaires)->getComponent<TraitementsPartages>();
}

GestionnairePartie& PunBantolu::gp() const {
    return *engine().findIncludingInactive(jeu::Gestionnaires)->getComponent<GestionnairePartie>();
}

std::string PunBantolu::cle(std::string_view key) const {
    return state<MatchTexts>().get(key);
}

void PunBantolu::appeler(int viewId, const std::string& methode, std::vector<RoomValue> args) {
    rooms_->callOthers(viewId, methode, args, true);
}

int PunBantolu::nombreDeJoueurs() const {
    const platform::CurrentRoom* room = rooms_->room();
    return room ? static_cast<int>(room->players.size()) - static_cast<int>(absents_.size()) : 0;
}

// --- the phases ---

void PunBantolu::passerA(Phase phase) {
    if (phase == phase_) return;
    // The timers of the phase left stop with it.
    switch (phase_) {
    case Phase::Meeting: stopRoutine(rencontre_); break;
    case Phase::Playing:
        stopRoutine(minuteur_);
        cacherBarres();
        break;
    case Phase::OpponentDropped: stopRoutine(absence_); break;
    case Phase::DecidingRematch:
        stopRoutine(barre_);
        stopRoutine(decision_);
        break;
    case Phase::Searching:
    case Phase::Reconnecting:
    case Phase::Ended: break;
    }
    phase_ = phase;
}

void PunBantolu::reprendre() {
    passerA(Phase::Playing);
    const Side aJouer = state<MatchBoard>().isToMove(Side::Humain) ? Side::Humain : Side::Bot;
    if (!state<PartieState>().partieTerminee) demarrerMinuteur(aJouer);
}

// --- the start of the match ---

void PunBantolu::demarrer() {
    const bool rouge = state<OnlineState>().isRouge;
    progress::UtilsSauvegarde files(engine().files(), engine().log(), engine().clock());
    const std::string pseudo = progress::nomEnLigne(engine().settings(), files);
    rooms_->setPlayerProperties({{"type", std::string(rouge ? "Rouge" : "Bleu")},
                                 {"typeJoueur", std::string(rouge ? "Joueur1" : "Joueur2")},
                                 {"wantReplay", std::string("Null")},
                                 {"pseudo", pseudo}});
    rooms_->setNickname(pseudo);
    if (!rouge) {
        // No third player joins a match under way.
        rooms_->setRoomOpen(false);
        rooms_->setRoomVisible(false);
    }
    // What the room delivered before this scene listened: the other device's objects and buffered calls.
    for (const auto& event : rooms_->roomEvents()) {
        if (const auto* object = std::get_if<platform::NetworkObject>(&event))
            onObjectCreated(*object);
        else
            onRemoteCall(std::get<platform::RemoteCall>(event));
    }
    rooms_->addListener(*this);
    for (int i = 0; i < board::kHoles; ++i)
        rooms_->instantiate(room::kHole, {});
    rooms_->instantiate(room::kGameManager, {});
    rooms_->instantiate(rouge ? room::kRedCard : room::kBlueCard, {});
}

void PunBantolu::onObjectCreated(const platform::NetworkObject& object) {
    if (object.ownerActor == rooms_->localActor()) creerMesObjets(object);
}

void PunBantolu::creerMesObjets(const platform::NetworkObject& object) {
    auto& e = engine();
    const Side side = local();
    if (object.prefab == room::kHole && trousCrees_ < board::kHoles) {
        const board::HoleCoord h = board::holeAtScan(trousCrees_++);
        const std::string nom = board::holeName(side, h);
        nomsTrous_[object.viewId] = nom;
        vuesTrous_[nom] = object.viewId;
        platform::Vec3 at{};
        if (UnTrou* trou = registry(e, side).plateau[h.row][h.column])
            at = trou->gameObject().transform.position;
        appeler(object.viewId, room::kPlaceHole,
                {std::string(side == Side::Humain ? room::kRedParent : room::kBlueParent), nom, std::int64_t{h.row},
                 std::int64_t{h.column}, double{at.x}, double{at.y}, double{at.z}});
    } else if (object.prefab == room::kGameManager) {
        gameManagerReseau_ = object.viewId;
        // Alone in the room, the board stays empty while the search shows: it is laid as the opponent
        // comes (its card, or its own call to lay it).
        if (nombreDeJoueurs() >= 2) initialiserPionsDansTrou();
        appeler(object.viewId, room::kLayBoard);
    } else if (object.prefab == room::kRedCard || object.prefab == room::kBlueCard) {
        const auto& settings = e.settings();
        progress::UtilsSauvegarde files(e.files(), e.log(), e.clock());
        const std::string pseudo = progress::nomEnLigne(settings, files);
        const std::string stats =
            cle("game.victoires") + " : " + std::to_string(settings.getInt(keys::nombreVictoire)) + " | " +
            cle("game.defeats") + " : " + std::to_string(settings.getInt(keys::nombreDefaite));
        registry(e, side).nomJoueurOnline = pseudo;
        ecrireCarte(side, pseudo, stats);
        appeler(object.viewId, room::kCardInfo, {pseudo, stats, std::string()});
        if (side == Side::Bot) {
            afficherPseudoSurLabel();
            appeler(object.viewId, room::kShowNames);
            passerA(Phase::Meeting);
            rencontre_ = startRoutine(desactiverInfoProfil(5));
        }
    }
}

void PunBantolu::initialiserPionsDansTrou() {
    // Each device runs it for both game managers; the layout is the same, so it is laid once.
    if (planPose_) return;
    planPose_ = true;
    auto& e = engine();
    const auto& config = state<MatchConfig>();
    GestionnairePartie& gestion = gp();
    gestion.habillerPlateau();
    for (Side side : {Side::Humain, Side::Bot}) {
        std::optional<board::HalfBoard> layout;
        if (config.isModeMap())
            layout = board::initPlateauAleaOnlineMap(
                e.settings().getInt(side == Side::Humain ? keys::planHumainMap : keys::planBotMap));
        else
            layout = board::planLayout(config.planChoisi, side);
        if (layout) gestion.poserCote(side, *layout);
        for (const auto& row : registry(e, side).plateau)
            for (UnTrou* trou : row)
                if (trou) trou->gameObject().setActive(true);
    }
    montrer(e, jeu::PlateauVide, false);
    if (local() == Side::Bot) ChangerOrientationEtTexteMultijoueurOffLine(e);
}

platform::Routine PunBantolu::desactiverInfoProfil(double secondes) {
    co_await platform::seconds(secondes);
    cacherPanelAttenteMatching();
    // The blue player sees the board from its own side.
    if (auto screen = state<MatchHooks>().screen) screen->paysageDroite();
    co_await platform::seconds(1);
    const int qui = engine().random().range(0, 2);
    quiCommenceAjouer(qui);
    appeler(gameManagerReseau_, room::kWhoStarts, {std::int64_t{qui}});
}

void PunBantolu::quiCommenceAjouer(int qui) {
    passerA(Phase::Playing);
    const Side premier = qui == 0 ? Side::Humain : Side::Bot;
    state<MatchBoard>().setToMove(premier);
    tp().AffichageQuiDoitJouer(qui, 5,
                               registry(engine(), premier).nomJoueurOnline + " " + cle("game.yourstart"));
}

void PunBantolu::majInfoProfil(const std::vector<RoomValue>& args) {
    const Side autre = board::other(local());
    registry(engine(), autre).nomJoueurOnline = texteDe(args, room::kCardInfoName);
    if (phase_ == Phase::Searching) passerA(Phase::Meeting);
    initialiserPionsDansTrou();
    // The opponent is here: both cards show until the blue phone hides them, once a match (a card
    // delivered again after a drop does not cover the board).
    ecrireCarte(autre, texteDe(args, room::kCardInfoName), texteDe(args, room::kCardInfoStats));
    if (!cartesMontrees_) montrer(engine(), jeu::PanelAttentePartieRejointe, true);
    cartesMontrees_ = true;
}

void PunBantolu::ecrireCarte(Side side, const std::string& pseudo, const std::string& stats) {
    const bool rouge = side == Side::Humain;
    ecrire(engine(), rouge ? jeu::TextPseudoProfilRouge : jeu::TextPseudoProfilBlue, pseudo);
    ecrire(engine(), rouge ? jeu::TextStatsProfilRouge : jeu::TextStatsProfilBlue, stats);
}

void PunBantolu::cacherPanelAttenteMatching() {
    platform::GameObject* panel = objet(engine(), jeu::PanelAttentePartieRejointe);
    if (!panel || !panel->activeSelf()) return;
    panel->setActive(false);
    // Passed on only by a phone that still showed it, so the two phones stop there.
    if (gameManagerReseau_) appeler(gameManagerReseau_, room::kHideCards);
}

void PunBantolu::afficherPseudoSurLabel() {
    auto& e = engine();
    changerOrientationTexteOnline(e, registry(e, Side::Humain).nomJoueurOnline,
                                  registry(e, Side::Bot).nomJoueurOnline);
}

// --- moves ---

void PunBantolu::envoyerTrou(std::string_view nomTrou) {
    const auto trou = board::parseHoleName(nomTrou);
    // Only this device's side, on its turn.
    if (!trou || trou->side != local() || !state<MatchBoard>().isToMove(trou->side)) return;
    auto vue = vuesTrous_.find(std::string(nomTrou));
    // A hole this device cannot play is refused here, with its notice, and never reaches the room.
    const bool jouable = board::isPlayable(state<MatchBoard>().half(trou->side), trou->hole) &&
                         !tp().moveUnderWay() && !state<PartieState>().partieTerminee;
    if (vue != vuesTrous_.end() && jouable) appeler(vue->second, room::kTouchHole);
    jouer(trou->side, trou->hole, false);
}

void PunBantolu::jouer(Side side, board::HoleCoord hole, bool venuDeLaSalle) {
    if (!venuDeLaSalle) {
        if (board::isPlayable(state<MatchBoard>().half(side), hole)) ++coupsJoues_;
        state<MoveRequests>().push({side, hole, MoveSource::Touch});
        return;
    }
    // The room relays only moves it played, so each one counts.
    ++coupsJoues_;
    coupsDeLaSalle_.push_back({side, hole, MoveSource::Room});
}

void PunBantolu::update() {
    if (coupsDeLaSalle_.empty()) return;
    auto& requests = state<MoveRequests>();
    if (tp().moveUnderWay() || !requests.empty() ||
        !state<MatchBoard>().isToMove(coupsDeLaSalle_.front().side))
        return;
    requests.push(coupsDeLaSalle_.front());
    coupsDeLaSalle_.pop_front();
}

platform::Micros PunBantolu::updateDue() const {
    return coupsDeLaSalle_.empty() ? platform::kNever : engine().realNow();
}

void PunBantolu::onRemoteCall(const platform::RemoteCall& call) {
    const std::string& m = call.method;
    if (m == room::kPlaceHole) {
        nomsTrous_[call.viewId] = texteDe(call.args, room::kPlaceHoleName);
    } else if (m == room::kLayBoard) {
        initialiserPionsDansTrou();
    } else if (m == room::kTouchHole) {
        auto nom = nomsTrous_.find(call.viewId);
        if (nom == nomsTrous_.end()) return;
        if (const auto trou = board::parseHoleName(nom->second); trou && trou->side != local())
            jouer(trou->side, trou->hole, true);
    } else if (m == room::kWhoStarts) {
        if (auto qui = entierDe(call.args, room::kWhoStartsWho); qui && (*qui == 0 || *qui == 1))
            quiCommenceAjouer(static_cast<int>(*qui));
    } else if (m == room::kCardInfo) {
        majInfoProfil(call.args);
    } else if (m == room::kHideCards) {
        cacherPanelAttenteMatching();
    } else if (m == room::kShowNames) {
        afficherPseudoSurLabel(); // never sent back
    } else if (m == room::kRematch) {
        chargerScene(engine(), "TransitionOnline");
    }
}

void PunBantolu::onCallRefused(const platform::RemoteCall& call, const std::string&) {
    // The room played the match otherwise than this device: it cannot go on.
    if (call.method == room::kTouchHole) tp().affichageInfoPopUp(cle("game.networkloss"), true);
}

// --- the move timer ---

void PunBantolu::demarrerMinuteur(Side side) {
    stopRoutine(minuteur_);
    if (phase_ != Phase::Playing) return;
    minuteur_ = startRoutine(minuteur(side));
}

platform::Routine PunBantolu::minuteur(Side side) {
    auto& ts = state<TraitementsState>();
    ts.leJoueurAprisUneDecision = false;
    cacherBarres(); // the last turn's, when its timer was stopped
    platform::GameObject* barre =
        objet(engine(), side == Side::Humain ? jeu::BarreTempsRouge : jeu::BarreTempsBleu);
    auto* remplissage = barre ? barre->getComponent<platform::Image>() : nullptr;
    if (remplissage) {
        remplissage->fillAmount = 0;
        barre->setActive(true);
    }
    int borneInf = 0;
    while (borneInf < kTempsReflexion && !ts.leJoueurAprisUneDecision) {
        co_await platform::seconds(1);
        ++borneInf;
        if (remplissage) remplissage->fillAmount = static_cast<float>(borneInf) / kTempsReflexion;
    }
    if (barre) barre->setActive(false);
    if (ts.leJoueurAprisUneDecision || side != local() || inactiviteMontree_ ||
        state<PartieState>().partieTerminee)
        co_return;
    inactiviteMontree_ = true;
    tp().affichageInfoPopUp(cle("game.nonactivity"), true);
}

void PunBantolu::cacherBarres() {
    for (const char* nom : {jeu::BarreTempsRouge, jeu::BarreTempsBleu})
        montrer(engine(), nom, false);
}

// --- the other player, the connection ---

void PunBantolu::onPlayerLeft(const platform::RoomPlayer& player) {
    absents_.erase(player.actor);
    stopRoutine(absence_);
    auto& config = state<MatchConfig>();
    if (finie_) {
        if (config.isModeMap()) quitterPour("Map");
        return;
    }
    auto& ts = state<TraitementsState>();
    ts.isPartieArreterDeForce = true;
    ts.leJoueurAprisUneDecision = true;
    passerA(Phase::Ended);
    montrer(engine(), jeu::PanelRechercheJoueur, false);
    // A match already decided was booked at its end: the other device, whose clock ran ahead, merely left
    // it first, which forfeits nothing.
    if (state<PartieState>().partieTerminee) return;
    // A zone's match left by the opponent is won as a lightning attack.
    if (config.isModeMap()) tp().gestionFinMap(typeAttque::Eclair);
    std::string parti = proprieteTexte(player, "type");
    if (parti.empty()) parti = state<OnlineState>().isRouge ? "Bleu" : "Rouge";
    // Upright for the red player when the blue one left, turned for the blue player otherwise.
    tp().affichageInfoPopUpPlantage(cle("game.opponentleft"), parti == "Bleu" ? "Rouge" : "Bleu");
}

void PunBantolu::onPlayerAway(const platform::RoomPlayer& player, int secondes) {
    absents_.insert(player.actor);
    if (finie_) return;
    // A drop while the two players meet leaves the meeting (and its draw of who starts) to go on.
    if (phase_ == Phase::Playing) passerA(Phase::OpponentDropped);
    stopRoutine(absence_);
    absence_ = startRoutine(attendreAdversaireParti(secondes));
}

void PunBantolu::onPlayerBack(const platform::RoomPlayer& player) {
    absents_.erase(player.actor);
    stopRoutine(absence_);
    montrer(engine(), jeu::PanelRechercheJoueur, false);
    if (phase_ == Phase::OpponentDropped) reprendre();
}

platform::Routine PunBantolu::attendreAdversaireParti(int secondes) {
    auto& e = engine();
    montrer(e, jeu::TextCompteARebours, false);
    montrer(e, jeu::PanelRechercheJoueur, true);
    for (int n = secondes; n >= 1; --n) {
        ecrire(e, jeu::TextRechercheJoueur, cle("game.online.attenteadversaire") + " " + std::to_string(n));
        co_await platform::realSeconds(1);
    }
}

void PunBantolu::onConnectionLost(const std::string&) {
    if (finie_) return;
    if (rooms_->holdsSeat()) {
        // The client takes its seat back by itself once the service answers again.
        if (phase_ != Phase::Reconnecting) avantCoupure_ = phase_;
        passerA(Phase::Reconnecting);
        montrer(engine(), jeu::TextCompteARebours, false);
        ecrire(engine(), jeu::TextRechercheJoueur, cle("game.nousvousreconnectons"));
        montrer(engine(), jeu::PanelRechercheJoueur, true);
        return;
    }
    tp().affichageInfoPopUp(cle("game.networkloss"), true);
}

void PunBantolu::onRejoinedRoom(const platform::MatchSoFar& match) {
    montrer(engine(), jeu::PanelRechercheJoueur, false);
    if (phase_ == Phase::Reconnecting) {
        if (avantCoupure_ == Phase::Playing || avantCoupure_ == Phase::OpponentDropped)
            reprendre();
        else
            passerA(avantCoupure_);
    }
    // The moves played while this device was away, in order, as the room played them.
    for (std::size_t i = static_cast<std::size_t>(coupsJoues_); i < match.moves.size(); ++i) {
        const auto& coup = match.moves[i];
        const auto side = board::parseSide(coup.side);
        if (side) jouer(*side, {coup.row, coup.column}, true);
    }
}

void PunBantolu::onRejoinFailed(const std::string&) {
    if (!finie_) tp().affichageInfoPopUp(cle("game.networkloss"), true);
}

// --- the end of the match and the replay exchange ---

void PunBantolu::finDePartie() {
    if (finie_) return;
    finie_ = true;
    passerA(Phase::Ended);
    // A zone's match is played again only by paying for another attack: back to the map at once.
    if (state<MatchConfig>().isModeMap()) {
        quitterPour("Map");
        return;
    }
    passerA(Phase::DecidingRematch);
    barre_ = startRoutine(barreRejouer());
    decision_ = startRoutine(decision());
}

std::string PunBantolu::monRejouer() const {
    if (const platform::CurrentRoom* room = rooms_->room())
        for (const auto& p : room->players)
            if (p.actor == rooms_->localActor()) return proprieteTexte(p, "wantReplay");
    return {};
}

platform::Routine PunBantolu::barreRejouer() {
    for (int barre = 1;; ++barre) {
        co_await platform::realSeconds(1);
        if (monRejouer() != "Null") co_return;
        if (barre == kBarreRejouer) break;
        if (nombreDeJoueurs() == 1) {
            tp().affichageInfoPopUp(cle("game.opponentleft"), true);
            co_return;
        }
    }
    quitterPour("Niveau");
}

platform::Routine PunBantolu::decision() {
    co_await platform::realSeconds(kDecision);
    const platform::CurrentRoom* room = rooms_->room();
    if (!room) co_return;
    int oui = 0;
    for (const auto& p : room->players)
        oui += proprieteTexte(p, "wantReplay") == "True";
    if (oui == 2 && room->players.size() == 2) {
        appeler(gameManagerReseau_, room::kRematch);
        chargerScene(engine(), "TransitionOnline");
    } else if (nombreDeJoueurs() == 1) {
        tp().affichageInfoPopUp(cle("game.opponentleft"), true);
    }
}

void PunBantolu::demanderRejouer() {
    if (nombreDeJoueurs() < 2) {
        quitterPour("Niveau");
        return;
    }
    for (const char* nom : {jeu::BoutonOuiRejouer, jeu::BoutonNonRejouer})
        if (auto* bouton = objet(engine(), nom))
            if (auto* b = bouton->getComponent<platform::Button>()) b->interactable = false;
    rooms_->setPlayerProperties({{"wantReplay", std::string("True")}});
    tp().affichageInfoPopUp(cle("game.waitingfordecision"), false);
}

void PunBantolu::refuserRejouer() {
    rooms_->setPlayerProperties({{"wantReplay", std::string("False")}});
    quitterPour("Map");
}

void PunBantolu::quitterSalle() {
    rooms_->leaveRoom();
    rooms_->disconnect();
}

void PunBantolu::quitterPour(const char* scene) {
    quitterSalle();
    if (!state<OnlineState>().isRouge)
        if (auto screen = state<MatchHooks>().screen) screen->paysageGauche();
    chargerScene(engine(), scene);
}

void ajouterMatchEnLigne(platform::Engine& engine) {
    engine.registry().addPart(kSceneJeu, kNetworkedMatchPart, [](platform::Scene& scene) {
        construireObjetsEnLigne(scene);
        scene.createObject("Reseau").addComponent<PunBantolu>();
    });
}

} // namespace semailles::match
