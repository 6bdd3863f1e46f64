#pragma once

#include "frontend/games/games_ids.h"
#include "match/seams/match_hooks.h"
#include "platform/services/games_service.h"
#include "platform/services/settings_store.h"

#include <string>
#include <string_view>

namespace semailles::frontend {

// The fifteen achievements reported to the games service. A flagged one is reported while its flag
// is absent, and the flag is stored when the service answers, whatever the answer, so it is never
// reported twice; the victory-count ones report every time the count passed equals their threshold.
class Achievements final : public match::Achievements {
  public:
    Achievements(platform::GamesService& games, platform::SettingsStore& settings, GamesIds ids);

    void deblocageTutoriel() override;
    void premierePartieGagnee(int nbVictoire);
    void niveauJoueur(int nbVictoire);
    void victoireFaceAuGeneral() override;
    void victoireFaceAloukouza() override;
    void victoireFaceAMakoko() override;
    void victoireFaceAVeyzo() override;
    void bestOfTheBest() override;
    void letsconquerTheWorld() override;
    void firstDefenseZone();
    void trackerTips() override;
    void firstGameAvecAmi();
    void firstGameEnLigne();

    // The match's names for the same moments.
    void victoiresEtNiveau(int nombreVictoire) override {
        premierePartieGagnee(nombreVictoire);
        niveauJoueur(nombreVictoire);
    }
    void premierePartieAvecAmi() override { firstGameAvecAmi(); }
    void premiereDefenseZone() override { firstDefenseZone(); }
    void premierePartieEnLigne() override { firstGameEnLigne(); }

    const GamesIds& ids() const { return ids_; }

  private:
    void report(const std::string& id);
    void reportOnce(const std::string& id, std::string_view flag);

    platform::GamesService& games_;
    platform::SettingsStore& settings_;
    GamesIds ids_;
};

} // namespace semailles::frontend
