#pragma once

#include "board/hole.h"
#include "board/side.h"
#include "match/kinds/coups_de_la_salle.h"
#include "match/kinds/objets_en_reseau.h"
#include "match/model/move_requests.h"
#include "match/seams/online_match.h"
#include "platform/engine/component.h"
#include "platform/engine/routine.h"
#include "platform/services/rooms.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace semailles::match {

class TraitementsPartages;
class GestionnairePartie;

// The networked match in the match scene, over the room service: this device's networked holes, game
// manager and profile card, the messages between the two devices, the move timer, the wait for an opponent
// who dropped, the opponent leaving, and the replay exchange at the end. Both devices run the same turn
// engine on the same moves; only the touched hole travels.
class PunBantolu final : public platform::Component, public OnlineMatch, private platform::RoomsListener {
public:
    // Seconds a player has for a move, and the seconds the replay exchange waits before deciding.
    static constexpr int kTempsReflexion = 120;
    static constexpr double kDecision = 35;
    // The waiting bar of the replay panel: one step a second up to this.
    static constexpr int kBarreRejouer = 30;

    void awake() override;
    void update() override;
    platform::Micros updateDue() const override;
    void onDestroy() override;

    // OnlineMatch
    void demarrer() override;
    void envoyerTrou(std::string_view nomTrou) override;
    void demarrerMinuteur(board::Side side) override;
    void finDePartie() override;
    void demanderRejouer() override;
    void refuserRejouer() override;
    void quitterSalle() override;
    int nombreDeJoueurs() const override;

    // The moves this device has started, the local ones and the room's, in order.
    int coupsJoues() const { return coups_.joues(); }

    // Where the networked match stands. Each phase owns its timers, stopped as it is left, so that no count
    // outlives its phase: the move timer is the play's, the grace count the dropped opponent's, the replay
    // bar and decision the rematch's (the search's 120 s belong to GestionnairePartie's search).
    enum class Phase { Searching, Meeting, Playing, OpponentDropped, Reconnecting, Ended, DecidingRematch };
    Phase phase() const { return phase_; }

private:
    // RoomsListener
    void onObjectCreated(const platform::NetworkObject& object) override;
    void onRemoteCall(const platform::RemoteCall& call) override;
    void onCallRefused(const platform::RemoteCall& call, const std::string& reason) override;
    void onPlayerLeft(const platform::RoomPlayer& player) override;
    void onPlayerAway(const platform::RoomPlayer& player, int seconds) override;
    void onPlayerBack(const platform::RoomPlayer& player) override;
    void onRejoinedRoom(const platform::MatchSoFar& match) override;
    void onRejoinFailed(const std::string& reason) override;
    void onConnectionLost(const std::string& reason) override;

    board::Side local() const;
    TraitementsPartages& tp() const;
    GestionnairePartie& gp() const;
    std::string cle(std::string_view key) const;

    void passerA(Phase phase);
    // Back to the play after a drop, the move timer started again for the side to move.
    void reprendre();
    void creerMesObjets(const platform::NetworkObject& object);
    void majPositionTrou(int viewId, const std::vector<platform::RoomValue>& args);
    void initialiserPionsDansTrou();
    void jouer(board::Side side, board::HoleCoord hole, bool venuDeLaSalle);
    // The first of the room's moves to the turn engine, when it may play it now.
    void donnerCoupDeLaSalle();
    void quiCommenceAjouer(int qui);
    void majInfoProfil(const std::vector<platform::RoomValue>& args);
    void ecrireCarte(board::Side side, const std::string& pseudo, const std::string& stats);
    // Hides the cards' panel, and when it showed, tells the other phone to hide its own.
    void cacherPanelAttenteMatching();
    void afficherPseudoSurLabel();
    void appeler(int viewId, const std::string& methode, std::vector<platform::RoomValue> args = {});
    void quitterPour(const char* scene);
    std::string monRejouer() const; // this player's "wantReplay"

    platform::Routine desactiverInfoProfil(double secondes);
    platform::Routine minuteur(board::Side side);
    void cacherBarres();
    platform::Routine attendreAdversaireParti(int secondes);
    platform::Routine barreRejouer();
    platform::Routine decision();

    platform::Rooms* rooms_ = nullptr;
    ObjetsEnReseau objets_;
    bool planPose_ = false;
    bool finie_ = false;
    bool inactiviteMontree_ = false;
    bool cartesMontrees_ = false;
    Phase phase_ = Phase::Searching;
    Phase avantCoupure_ = Phase::Searching; // the phase a drop of this device's connection interrupted
    platform::RoutineId minuteur_{};
    platform::RoutineId absence_{};
    platform::RoutineId rencontre_{};
    platform::RoutineId barre_{};
    platform::RoutineId decision_{};
    std::set<int> absents_; // players whose connection dropped; their seat is kept
    CoupsDeLaSalle coups_;
};

// Adds the networked match to the match scene "Jeu" as it is built.
void ajouterMatchEnLigne(platform::Engine& engine);
inline constexpr const char* kNetworkedMatchPart = "networked match";

} // namespace semailles::match
