/*
 * Supplies the world map with its zones text, backend client, alert sender and attack rooms, and
 * with the action that follows an opened alert. They are placed in the engine's state for the map
 * to use. The zones file is read when the reader is called, not during wiring, whereas the backend
 * client is built at once and so needs its address beforehand. The alert sender and the
 * opened-alert action hold a reference to the engine, which must outlive them.
 */
#include "app/game/map_wiring.h"

#include "frontend/accounts/init_notification.h"
#include "frontend/accounts/reception_notifications.h"
#include "frontend/lang/lang.h"
#include "frontend/map/map_seams.h"
#include "frontend/map/salle_attaque_en_ligne.h"
#include "frontend/map/zones.h"
#include "online/backend_client.h"
#include "online/push_payloads.h"
#include "platform/engine/engine.h"
#include "platform/services/push.h"
#include "progress/files/jeton_du_profil.h"

#include <fstream>
#include <sstream>

namespace semailles::app {

namespace {

// The attack alert as the push service's notification for the defending subscribers.
class AlerteParPush final : public frontend::EnvoiAlerte {
  public:
    explicit AlerteParPush(platform::Engine& engine) : engine_(engine) {}
    // The push service is looked up at each alert, so one set after the wiring is still used; with
    // none, the alert is dropped silently.
    void envoyerAlerteAttaque(const frontend::AlerteAttaque& alerte) override {
        auto push = engine_.state<platform::PushAccess>().service;
        if (!push) return;
        push->send(online::alerteAttaque(alerte.destinataires, alerte.numZone, alerte.pseudoAttaquant,
                                         frontend::Lang::Get(engine_, "game.player1"),
                                         engine_.clock().utcNow()));
    }

  private:
    platform::Engine& engine_;
};

} // namespace

void wireMap(platform::Engine& engine, const std::filesystem::path& assets) {
    // The reader keeps its own copy of the path, as it may run long after the assets argument is
    // gone. A file that cannot be opened gives nullopt, while an empty one gives an empty text.
    engine.provide<frontend::ZonesResource>().lire = [file = assets /
                                                           "zones.json"]() -> std::optional<std::string> {
        std::ifstream in(file, std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };
    auto backend =
        std::make_shared<online::BackendClient>(engine.http(), engine.state<online::UrlJoueur>().valeur);
    // The zone and subscription operations prove their sender with the profile's credential.
    progress::signerAvecLeProfil(*backend, engine.files(), engine.log(), engine.clock());
    auto& services = engine.provide<frontend::MapServices>();
    // The local pointer is empty after this move, so the signing has to come before it.
    services.backend = std::move(backend);
    services.alertes = std::make_shared<AlerteParPush>(engine);
    services.salle = std::make_shared<frontend::SalleAttaqueEnLigne>(engine);
    // An opened alert takes the defender into its attack room.
    engine.state<frontend::OuvertureAlerte>().rejoindreSalleAttaque = [&engine](int numZone,
                                                                                const std::string& nomRoom) {
        frontend::ouvrirAlerteAttaque(engine, numZone, nomRoom);
    };
}

} // namespace semailles::app
