#include "frontend/menus/transition_online.h"

#include "frontend/menus/recherche_en_ligne.h"
#include "frontend/menus/scene_names.h"
#include "frontend/scenes/scene_loading.h"
#include "frontend/widgets/screen_parts.h"
#include "match/config/match_config.h"
#include "match/seams/match_hooks.h"
#include "match/seams/online_match.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "progress/files/nom_en_ligne.h"
#include "progress/settings_keys.h"

namespace semailles::frontend {

void TransitionOnline::start() {
    auto& e = engine();
    // The match met again is a plain online one.
    auto& match = state<match::MatchConfig>().match;
    if (!match.online() || match.map()) match = match::MatchSpec::onlineRandom();
    auto& rooms = e.rooms();
    // The room service made the rematch's room for the two players when both asked for it, and named
    // it in the finished room's property "rematch".
    salle_.clear();
    if (const auto* fini = rooms.room()) {
        auto it = fini->properties.find("rematch");
        if (it != fini->properties.end())
            if (const auto* nom = std::get_if<std::string>(&it->second)) salle_ = *nom;
    }
    rooms.addListener(*this);
    rooms.leaveRoom();
    if (!state<match::OnlineState>().isRouge)
        if (auto screen = state<match::MatchHooks>().screen) screen->paysageGauche();
    if (rooms.state() == platform::RoomsState::Disconnected) {
        progress::UtilsSauvegarde files(e.files(), e.log(), e.clock());
        const std::string pseudo = progress::nomEnLigne(e.settings(), files);
        rooms.connect(RechercheEnLigne::kGameVersion, pseudo, pseudo);
    }
    rooms.joinLobby();
}

void TransitionOnline::onDestroy() {
    engine().rooms().removeListener(*this);
}

void TransitionOnline::onJoinedLobby() {
    // Red passes 0 and skips the wait in rejoindre(); blue passes 5.
    startRoutine(rejoindre(state<match::OnlineState>().isRouge ? 0 : kAttenteBleu));
}

platform::Routine TransitionOnline::rejoindre(double attente) {
    if (attente > 0) co_await platform::realSeconds(attente);
    if (salle_.empty()) {
        // No rematch room was made: nothing to meet again for.
        loadScene(engine(), kSceneNiveau);
        co_return;
    }
    engine().rooms().joinRoom(salle_);
    // The room waits a while for its two players, then takes nobody more: neither phone waits longer.
    co_await platform::realSeconds(kAttenteSalle);
    loadScene(engine(), kSceneNiveau);
}

void TransitionOnline::onJoinedRoom() {
    loadScene(engine(), kSceneJeu);
}

void TransitionOnline::onJoinRoomFailed(const std::string&) {
    loadScene(engine(), kSceneNiveau);
}

void registerTransitionOnlineScene(platform::Engine& engine) {
    engine.registry().add(kSceneTransitionOnline, [](platform::Scene& scene) {
        auto& root = screenRoot(scene, "_GM");
        keyedLabel(root, "TextReconnexion", "game.nousvousreconnectons", {0, 0, 0}, 32, {900, 80});
        root.addComponent<TransitionOnline>();
    });
}

} // namespace semailles::frontend
