/*
 * Links the room service to the match scene for watchers and for players of an online match. start
 * registers the listener and shows the number of watchers; update then passes the room's new moves
 * to the turn engine, one at a time, using WatchState as its place in the list. The listener calls
 * turn room events into notices for a watcher. onDestroy undoes the registration and leaves a
 * match that is still being watched.
 */
#include "match/kinds/watching_room.h"

#include "board/side.h"
#include "match/config/match_config.h"
#include "match/kinds/watching_match.h"
#include "match/model/match_board.h"
#include "match/model/move_requests.h"
#include "match/scene/jeu_names.h"
#include "match/scene/jeu_scene.h"
#include "match/scene/scene_change.h"
#include "match/scene/scene_lookup.h"
#include "match/scene/scene_objects.h"
#include "match/turn/traitements_partages.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

namespace semailles::match {

namespace {

constexpr const char* kPartieSpectateurs = "watchers";

} // namespace

// A match that this device does not play is one it watches.
bool RegardSalle::regarde() const { return !state<MatchConfig>().match.played(); }

// Looked up at each use and dereferenced without a check, so the scene must hold this object with
// its component.
TraitementsPartages& RegardSalle::tp() const {
    return *engine().findIncludingInactive(jeu::Gestionnaires)->getComponent<TraitementsPartages>();
}

void RegardSalle::start() {
    auto& e = engine();
    montrer(e, jeu::BoutonRetourSpectateur, regarde());
    ecrire(e, jeu::TextRetourSpectateur, tp().cle("game.back"));
    const bool enLigne = state<MatchConfig>().isOnline();
    // A match that is neither watched nor online has no room to follow: the count is hidden and no
    // listener is added.
    if (!regarde() && !enLigne) {
        montrer(e, jeu::TextSpectateurs, false);
        return;
    }
    e.rooms().addListener(*this);
    // Remembered so that onDestroy removes only a listener that was added.
    ecoute_ = true;
    const platform::CurrentRoom* room = e.rooms().room();
    const platform::WatchedMatch* watched = e.rooms().watched();
    // The watched match's count comes first, then that of the player's own room, and zero when
    // there is neither.
    montrerSpectateurs(watched ? watched->watchers : room ? room->watchers : 0);
}

void RegardSalle::onDestroy() {
    if (!ecoute_) return;
    engine().rooms().removeListener(*this);
    // Only a watcher leaves here; a player's room stays open when the scene goes. The second test
    // covers a watch that has already ended, as after retour.
    if (regarde() && engine().rooms().watched()) engine().rooms().leaveRoom();
}

// Hands over at most one move per call. The index advances only once the move is queued, so a move
// that has to wait is tried again at the next update.
void RegardSalle::update() {
    if (!regarde()) return;
    const platform::WatchedMatch* watched = engine().rooms().watched();
    auto& montres = state<WatchState>().coupsMontres;
    if (!watched || montres >= watched->moves.size()) return;
    auto& requests = state<MoveRequests>();
    const auto& coup = watched->moves[montres];
    const auto side = board::parseSide(coup.side);
    if (!side) {
        // Passed over, as in Spectateur::commencer; otherwise the index would stay on this move
        // and block all later ones.
        ++montres;
        return;
    }
    // Held, as the networked match holds its moves, until the turn engine is free and that side is to move.
    if (tp().moveUnderWay() || !requests.empty() || !state<MatchBoard>().isToMove(*side)) return;
    requests.push({*side, {coup.row, coup.column}, MoveSource::Room});
    ++montres;
}

// Asks for an update at once while a move is still to be shown, even if the turn engine is busy,
// so the move goes in as soon as it can. With nothing to show, or for a player, no update is asked
// for.
platform::Micros RegardSalle::updateDue() const {
    if (!regarde()) return platform::kNever;
    const platform::WatchedMatch* watched = engine().rooms().watched();
    return watched && state<WatchState>().coupsMontres < watched->moves.size() ? engine().realNow() : platform::kNever;
}

void RegardSalle::retour() {
    // The room is left before the scene changes, and the exit scene comes from the match in the
    // config.
    if (engine().rooms().watched()) engine().rooms().leaveRoom();
    chargerScene(engine(), std::string(state<MatchConfig>().match.exitScene()));
}

// At zero the label is hidden, though its text is still written.
void RegardSalle::montrerSpectateurs(int nombre) {
    auto& e = engine();
    montrer(e, jeu::TextSpectateurs, nombre > 0);
    ecrire(e, jeu::TextSpectateurs, std::to_string(nombre) + tp().cle("game.watchers"));
}

void RegardSalle::onWatchEnded(const std::string&) {
    montrerSpectateurs(0);
    tp().affichageInfoPopUp(tp().cle("game.watchended"), false);
}

void RegardSalle::onPlayerAway(const platform::RoomPlayer& player, int) {
    // Only a watcher is told from here, as with the three events below.
    if (regarde()) tp().affichageInfoPopUp(player.nickname + tp().cle("game.watchplayeraway"), false);
}

void RegardSalle::onPlayerBack(const platform::RoomPlayer& player) {
    if (regarde()) tp().affichageInfoPopUp(player.nickname + tp().cle("game.watchplayerback"), false);
}

void RegardSalle::onPlayerLeft(const platform::RoomPlayer& player) {
    if (regarde()) tp().affichageInfoPopUp(player.nickname + tp().cle("game.watchplayerleft"), false);
}

void RegardSalle::onConnectionLost(const std::string&) {
    if (regarde()) tp().affichageInfoPopUp(tp().cle("game.watchconnectionlost"), false);
}

// Adds a part to the existing match scene instead of registering a scene of its own. All three
// widgets start hidden: start shows the button to a watcher, the count appears once someone
// watches, and Spectateur::reserver shows the final text.
void ajouterSpectateurs(platform::Engine& engine) {
    engine.registry().addPart(kSceneJeu, kPartieSpectateurs, [](platform::Scene& scene) {
        platform::GameObject& ui = scene.createObject("InterfaceSpectateurs");
        // Above the notices and the blocker they leave: the way back stays at hand.
        ui.sortOrder = 9;
        // The button's callback holds a reference to this component, so both must live as long as
        // each other; they belong to the same scene.
        RegardSalle& regard = scene.createObject("Spectateurs").addComponent<RegardSalle>();
        bouton(ui, jeu::BoutonRetourSpectateur, {990, 32}, {170, 52}, "ui/button", jeu::TextRetourSpectateur,
               [&regard] { regard.retour(); })
            .setActive(false);
        label(ui, jeu::TextSpectateurs, {560, 690}, {300, 36}, 22).setActive(false);
        label(ui, jeu::TextFinSpectateur, {640, 360}, {760, 60}, 36).setActive(false);
    });
}

} // namespace semailles::match
