// The networked match: its phases, the start, this device's networked objects and the cards.
#include "match/kinds/en_ligne_salle.h"
#include "match/kinds/room_values.h"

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
namespace room = board::room;
using board::Side;
using platform::RoomValue;
using namespace room_values;

void PunBantolu::awake() {
    // Set before the online test because onDestroy() uses it whatever the kind of match.
    rooms_ = &engine().rooms();
    if (!state<MatchConfig>().isOnline()) return;
    auto& online = state<OnlineState>();
    // The component lives as long as the match scene; the state only borrows it.
    online.match = std::shared_ptr<OnlineMatch>(static_cast<OnlineMatch*>(this), [](OnlineMatch*) {});
    // The master client plays red. local() and the match rules read this flag, so it has to be set
    // before the match starts.
    online.isRouge = rooms_->isMasterClient();
}

void PunBantolu::onDestroy() {
    rooms_->removeListener(*this);
    auto& online = state<OnlineState>();
    // Cleared only if the state still points to this component, so that one registered by another
    // component is kept.
    if (online.match.get() == static_cast<OnlineMatch*>(this)) online.match.reset();
}

board::Side PunBantolu::local() const {
    return state<OnlineState>().isRouge ? Side::Humain : Side::Bot;
}

// Also finds the object while it is inactive. The result is dereferenced directly, so the scene
// must hold jeu::Gestionnaires with this component before any call; gp() has the same
// precondition.
TraitementsPartages& PunBantolu::tp() const {
    return *engine().findIncludingInactive(jeu::Gestionnaires)->getComponent<TraitementsPartages>();
}

GestionnairePartie& PunBantolu::gp() const {
    return *engine().findIncludingInactive(jeu::Gestionnaires)->getComponent<GestionnairePartie>();
}

std::string PunBantolu::cle(std::string_view key) const {
    return state<MatchTexts>().get(key);
}

// Runs the method on the other device only. A caller that wants the effect here as well applies it
// itself, as desactiverInfoProfil() does with quiCommenceAjouer().
void PunBantolu::appeler(int viewId, const std::string& methode, std::vector<RoomValue> args) {
    rooms_->callOthers(viewId, methode, args, true);
}

// Players actually present: two in the room with one of them dropped gives 1. Outside a room the
// count is 0.
int PunBantolu::nombreDeJoueurs() const {
    const platform::CurrentRoom* room = rooms_->room();
    return room ? static_cast<int>(room->players.size()) - static_cast<int>(absents_.size()) : 0;
}

// --- the phases ---

void PunBantolu::passerA(Phase phase) {
    // Entering the current phase again must not reach the switch, which would stop the timers that
    // phase is still using.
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

// Takes play up again after a drop on either side. The phase changes first, as demarrerMinuteur()
// starts nothing outside Playing, and the side to move gets its full thinking time again.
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
    // "wantReplay" goes back to "Null" for each match: an answer left from the previous one would
    // end barreRejouer() at its first second and could be counted by decision().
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
        // Anything that is not an object has to be a remote call: std::get throws on another kind
        // of event.
        if (const auto* object = std::get_if<platform::NetworkObject>(&event))
            onObjectCreated(*object);
        else
            onRemoteCall(std::get<platform::RemoteCall>(event));
    }
    // Listening starts before the instantiations below, because onObjectCreated() is what sets up
    // the objects they create.
    rooms_->addListener(*this);
    for (int i = 0; i < board::kHoles; ++i)
        rooms_->instantiate(room::kHole, {});
    // Requested before the card: the blue card starts the meeting, whose calls go through the game
    // manager's view id.
    rooms_->instantiate(room::kGameManager, {});
    rooms_->instantiate(rouge ? room::kRedCard : room::kBlueCard, {});
}

void PunBantolu::onObjectCreated(const platform::NetworkObject& object) {
    // The other device's objects are skipped here; its holes are placed when its kPlaceHole calls
    // arrive.
    if (object.ownerActor == rooms_->localActor()) creerMesObjets(object);
}

// Finishes one of this device's objects according to its prefab, then tells the other device: a
// hole sends its name and place, the game manager asks for the board to be laid, and a card sends
// the player's name and statistics.
void PunBantolu::creerMesObjets(const platform::NetworkObject& object) {
    auto& e = engine();
    const Side side = local();
    if (object.prefab == room::kHole) {
        auto cree = objets_.creerTrou(object.viewId, side);
        if (!cree) return;
        const board::HoleCoord h = cree->hole;
        // Keeps its default value when the side has no hole object at that row and column.
        platform::Vec3 at{};
        if (UnTrou* trou = registry(e, side).plateau[h.row][h.column])
            at = trou->gameObject().transform.position;
        appeler(object.viewId, room::kPlaceHole,
                {std::string(side == Side::Humain ? room::kRedParent : room::kBlueParent), cree->nom,
                 std::int64_t{h.row}, std::int64_t{h.column}, double{at.x}, double{at.y}, double{at.z}});
    } else if (object.prefab == room::kGameManager) {
        objets_.setGameManager(object.viewId);
        // Alone in the room, the board stays empty while the search shows: it is laid as the opponent
        // comes (its card, or its own call to lay it).
        if (nombreDeJoueurs() >= 2) initialiserPionsDansTrou();
        // Sent even when this device has not laid its own board yet; planPose_ makes a repeated
        // request harmless on the receiving side.
        appeler(object.viewId, room::kLayBoard);
    } else if (object.prefab == room::kRedCard || object.prefab == room::kBlueCard) {
        const auto& settings = e.settings();
        progress::UtilsSauvegarde files(e.files(), e.log(), e.clock());
        const std::string pseudo = progress::nomEnLigne(settings, files);
        const std::string stats =
            cle("game.victoires") + " : " + std::to_string(settings.getInt(keys::nombreVictoire)) + " | " +
            cle("game.defeats") + " : " + std::to_string(settings.getInt(keys::nombreDefaite));
        // Kept in the registry because the turn, start and victory messages take the player's name
        // from there.
        registry(e, side).nomJoueurOnline = pseudo;
        ecrireCarte(side, pseudo, stats);
        appeler(object.viewId, room::kCardInfo, {pseudo, stats, std::string()});
        // Only the blue device runs the meeting, so the starting side is drawn once for both. The
        // red one enters Meeting when the blue card reaches it, in majInfoProfil().
        if (side == Side::Bot) {
            afficherPseudoSurLabel();
            appeler(object.viewId, room::kShowNames);
            passerA(Phase::Meeting);
            rencontre_ = startRoutine(desactiverInfoProfil(5));
        }
    }
}

// Reached from this device's game manager, from the other device's kLayBoard call and from the
// opponent's card; whichever comes first lays the board.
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
        // A zone's match takes each side's layout from its own saved setting, while other matches
        // use the chosen plan for both sides.
        if (config.isModeMap())
            layout = board::initPlateauAleaOnlineMap(
                e.settings().getInt(side == Side::Humain ? keys::planHumainMap : keys::planBotMap));
        else
            layout = board::planLayout(config.planChoisi, side);
        // Without a layout the side gets no seeds from here, but its holes are still shown below.
        if (layout) gestion.poserCote(side, *layout);
        for (const auto& row : registry(e, side).plateau)
            for (UnTrou* trou : row)
                if (trou) trou->gameObject().setActive(true);
    }
    montrer(e, jeu::PlateauVide, false);
    if (local() == Side::Bot) ChangerOrientationEtTexteMultijoueurOffLine(e);
}

// With the 5 seconds passed by creerMesObjets(), the cards disappear after 5 seconds and the
// starting side is drawn one second later.
platform::Routine PunBantolu::desactiverInfoProfil(double secondes) {
    co_await platform::seconds(secondes);
    cacherPanelAttenteMatching();
    // The blue player sees the board from its own side.
    if (auto screen = state<MatchHooks>().screen) screen->paysageDroite();
    co_await platform::seconds(1);
    // 0 means red starts and 1 means blue; the receiving device ignores any other number.
    const int qui = engine().random().range(0, 2);
    quiCommenceAjouer(qui);
    appeler(objets_.gameManager(), room::kWhoStarts, {std::int64_t{qui}});
}

// Runs on both devices with the same number: directly on the blue one, which drew it, and through
// kWhoStarts on the red one. The phase is set first because no move timer starts outside Playing.
void PunBantolu::quiCommenceAjouer(int qui) {
    passerA(Phase::Playing);
    const Side premier = qui == 0 ? Side::Humain : Side::Bot;
    state<MatchBoard>().setToMove(premier);
    tp().AffichageQuiDoitJouer(qui, 5,
                               registry(engine(), premier).nomJoueurOnline + cle("game.yourstart"));
}

void PunBantolu::majInfoProfil(const std::vector<RoomValue>& args) {
    const Side autre = board::other(local());
    // The room service relays the opponent's card as the proven user id and the backend's wins and
    // defeats, whatever the opponent's game wrote: the statistics are written here, in this language.
    registry(engine(), autre).nomJoueurOnline = texteDe(args, room::kCardInfoName);
    // Only the first card moves the search on; one delivered again in the middle of play must not
    // take the phase back to Meeting.
    if (phase_ == Phase::Searching) passerA(Phase::Meeting);
    initialiserPionsDansTrou();
    // Both numbers are needed: with 3 wins and 1 defeat the line ends in " : 3 | " and " : 1"
    // after their labels, but if either is missing it stays empty.
    const auto victoires = entierDe(args, room::kCardInfoWins), defaites = entierDe(args, room::kCardInfoDefeats);
    const std::string stats = victoires && defaites ? cle("game.victoires") + " : " + std::to_string(*victoires) +
                                                          " | " + cle("game.defeats") + " : " + std::to_string(*defaites)
                                                    : std::string();
    // The opponent is here: both cards show until the blue phone hides them, once a match (a card
    // delivered again after a drop does not cover the board).
    ecrireCarte(autre, texteDe(args, room::kCardInfoName), stats);
    if (!cartesMontrees_) montrer(engine(), jeu::PanelAttentePartieRejointe, true);
    cartesMontrees_ = true;
}

void PunBantolu::ecrireCarte(Side side, const std::string& pseudo, const std::string& stats) {
    const bool rouge = side == Side::Humain;
    ecrire(engine(), rouge ? jeu::TextPseudoProfilRouge : jeu::TextPseudoProfilBlue, pseudo);
    ecrire(engine(), rouge ? jeu::TextStatsProfilRouge : jeu::TextStatsProfilBlue, stats);
}

// Blue hides its panel and calls red; red hides its own and calls back; blue finds its panel
// already hidden and returns, which ends the exchange.
void PunBantolu::cacherPanelAttenteMatching() {
    platform::GameObject* panel = objet(engine(), jeu::PanelAttentePartieRejointe);
    if (!panel || !panel->activeSelf()) return;
    panel->setActive(false);
    // Passed on only by a phone that still showed it, so the two phones stop there.
    if (objets_.gameManager()) appeler(objets_.gameManager(), room::kHideCards);
}

// Takes both names from the registry, so each label is only as complete as the cards received so
// far. It sends nothing itself, which lets onRemoteCall() use it without an echo.
void PunBantolu::afficherPseudoSurLabel() {
    auto& e = engine();
    changerOrientationTexteOnline(e, registry(e, Side::Humain).nomJoueurOnline,
                                  registry(e, Side::Bot).nomJoueurOnline);
}

void PunBantolu::quitterSalle() {
    rooms_->leaveRoom();
    rooms_->disconnect();
}

void PunBantolu::quitterPour(const char* scene) {
    quitterSalle();
    // Only the blue device turned its screen, in desactiverInfoProfil(), so only it turns back
    // before the next scene.
    if (!state<OnlineState>().isRouge)
        if (auto screen = state<MatchHooks>().screen) screen->paysageGauche();
    chargerScene(engine(), scene);
}

// Hooks the networked part into the match scene's construction. The online objects are built
// before the component is added, and awake() publishes that component in OnlineState only when the
// match is online.
void ajouterMatchEnLigne(platform::Engine& engine) {
    engine.registry().addPart(kSceneJeu, kNetworkedMatchPart, [](platform::Scene& scene) {
        construireObjetsEnLigne(scene);
        scene.createObject("Reseau").addComponent<PunBantolu>();
    });
}

} // namespace semailles::match
