#pragma once

#include "match/seams/match_hooks.h"
#include "online/backend_client.h"
#include "platform/engine/component.h"
#include "platform/engine/routine.h"
#include "platform/services/games_service.h"
#include "progress/files/utils_sauvegarde.h"

#include <functional>
#include <memory>
#include <string>

namespace semailles::frontend {

// The games service's board ids by role, the build's configuration: filled by the wiring; none: the
// counters are not restored.
struct IdsClassements {
    static constexpr bool madeByTheWiring = true;
    std::function<std::string(match::Classement)> idClassement;
};

// Whether the launch signs in to the games service: only when the service can do it without a question
// (a phone's silent sign-in; the desktop's once its name and token are kept), so that the player is not
// asked for a games name at every launch. None: always.
struct ConnexionAuLancement {
    std::function<bool(const platform::GamesService&)> sansQuestion;
};

// The sign-in's values for the whole run.
struct ConnexionServiceDeJeux {
    bool IsconnectedToGoogleService = false;
    std::string pseudoJoueurFromGoogle;
};

// The games-service sign-in when the game starts: once per device, the counters come back from
// the service's leaderboards and the account is synchronised with the backend.
class bantoluGooglePlay : public platform::Component {
  public:
    void start() override;

    void connectToGoogleServices();
    void LoadScoresFromGooglePlayGames();
    platform::Routine SyncCompte(std::string pseudo);
    void decon();

  private:
    void authentifie();
    ConnexionServiceDeJeux& etat() const;
    platform::GamesService* service() const;

    std::unique_ptr<progress::UtilsSauvegarde> sauvegarde_;
    std::unique_ptr<online::BackendClient> backend_;
};

// Puts the sign-in on the launch scene, once that scene is registered.
void ajouterServiceDeJeuxAuLancement(platform::Engine& engine);
inline constexpr const char* kGamesSignInPart = "games-service sign-in";

} // namespace semailles::frontend
