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
    std::function<std::string(match::Classement)> idClassement;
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

} // namespace semailles::frontend
