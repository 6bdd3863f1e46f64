/*
 * Links the end of a match to the player's saved progress and the backend, and the match's
 * validations to the quests. wireProgress supplies the quest file reader and puts two adapters in
 * MatchHooks, which the match reaches through its seams. The profile adapter gathers the result
 * from the engine's state when called, saves it, then starts the sync.
 */
#include "app/game/progress_wiring.h"

#include "match/config/match_config.h"
#include "match/model/side_registry.h"
#include "match/seams/match_hooks.h"
#include "match/seams/online_match.h"
#include "online/backend_client.h"
#include "platform/engine/engine.h"
#include "progress/files/jeton_du_profil.h"
#include "progress/files/score_profil.h"
#include "progress/quests/quetes_du_moteur.h"

#include <fstream>
#include <sstream>

namespace semailles::app {

using namespace platform;

namespace {

class QuestValidations final : public match::QuestHooks {
  public:
    explicit QuestValidations(Engine& engine) : engine_(engine) {}
    void valider(int validation, int slot, int amount) override {
        progress::QuetesDuMoteur(engine_).validation.valider(validation, slot, amount);
    }

  private:
    Engine& engine_;
};

class ProfileAfterMatch final : public match::ProfileSync {
  public:
    explicit ProfileAfterMatch(Engine& engine)
        : engine_(engine), sauvegarde_(engine.files(), engine.log(), engine.clock()),
          backend_(engine.http(), engine.state<online::UrlJoueur>().valeur) {
        progress::signerAvecLeProfil(backend_, sauvegarde_);
    }

    void sauvegarderEtSynchroniser() override {
        const auto& config = engine_.state<match::MatchConfig>();
        progress::FinDeMatch fin;
        fin.enLigne = config.isOnline();
        // An online match does not count as one against the computer, even if isSinglePlayer() is
        // true.
        fin.contreOrdinateur = !config.isOnline() && config.isSinglePlayer();
        fin.humainAPerdu = engine_.state<match::Humain>().aijePerdu();
        fin.joueurLocalRouge = engine_.state<match::OnlineState>().isRouge;
        progress::gestionSauvegardeOnLigneOffline(sauvegarde_, fin);
        // The result is saved before the sync starts. The routine may go on after this call
        // returns, so it is given members rather than locals.
        engine_.routines().start(progress::syncScoreAvecLaBaseIE(sauvegarde_, engine_.settings(), backend_),
                                 nullptr);
    }

  private:
    Engine& engine_;
    progress::UtilsSauvegarde sauvegarde_;
    online::BackendClient backend_;
};

} // namespace

void wireProgress(Engine& engine, const std::filesystem::path& assets) {
    // The path is captured by value, so the reader does not depend on assets staying alive.
    engine.provide<progress::QuetesResource>().lire = [file = assets /
                                                            "quetes.json"]() -> std::optional<std::string> {
        std::ifstream in(file, std::ios::binary);
        // A file that cannot be opened gives no value, unlike an empty file, which gives an empty
        // string.
        if (!in) return std::nullopt;
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };
    auto& hooks = engine.state<match::MatchHooks>();
    hooks.quests = std::make_shared<QuestValidations>(engine);
    hooks.profile = std::make_shared<ProfileAfterMatch>(engine);
}

} // namespace semailles::app
