#pragma once

// A game instance wired as the game ships, on virtual time, whose backend and room service are real servers
// on loopback; and the account it plays with, made by the backend's own account-creation operation.
#include "app/game/game_wiring.h"
#include "app/game/rooms_proof.h"
#include "match/model/match_board.h"
#include "match/turn/partie_state.h"
#include "match/turn/traitements_partages.h"
#include "online/backend_client.h"
#include "online/joueur.h"
#include "platform/engine/engine.h"
#include "platform/headless/headless_driver.h"
#include "platform/http/curl_http_client.h"
#include "platform/rooms/beast_rooms_client.h"
#include "platform/services/device.h"
#include "progress/files/utils_sauvegarde.h"
#include "progress/settings_keys.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace semailles::app::testing {

// Returns the credential the backend issues for the new account.
inline std::string creerCompte(const std::string& urlJoueur, const std::string& pseudo,
                               std::optional<online::requests::PushFields> push = std::nullopt) {
    platform::CurlHttpClient http;
    online::BackendClient backend(http, urlJoueur);
    std::optional<std::string> jeton;
    backend.creer(pseudo, pseudo + "@exemple.fr", "Mdp_secret1", "Mali", push,
                  [&](online::Answer<std::string> a) {
                      EXPECT_TRUE(a.ok());
                      jeton = a.ok() ? online::readIssuedJeton(a.value()) : std::string();
                  });
    for (int i = 0; i < 2000 && !jeton; ++i) {
        http.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(jeton && !jeton->empty());
    return jeton.value_or(std::string());
}

struct Instance {
    Instance(const Instance&) = delete; // its rooms client reads this instance's data
    Instance& operator=(const Instance&) = delete;
    Instance(const std::string& rooms, const std::string& urlJoueur, const std::string& nom) : pseudo(nom) {
        platform::HeadlessOptions options;
        platform::BeastRoomsClient::Options client;
        client.url = rooms;
        // The game's own choice of secret, read from this instance's data at every hello.
        client.proof = [this](const std::string& userId) {
            auto& e = engine();
            return roomsProof(userId, e.settings(), e.files(), e.log(), e.clock());
        };
        options.rooms = std::make_unique<platform::BeastRoomsClient>(client);
        options.http = std::make_unique<platform::CurlHttpClient>();
        driver = std::make_unique<platform::HeadlessDriver>(std::move(options));
        auto& e = driver->engine();
        // Before the wiring: the push delivery and the map build their backend clients with it.
        e.state<online::UrlJoueur>().valeur = urlJoueur;
        wireGame(e, SEMAILLES_SOURCE_ASSETS, Device::recording());
        e.settings().setString(progress::keys::pseudoJoueurFromGoogle, pseudo);
    }
    // The player's profile with the account's credential, by the game's own profile code.
    void donnerProfil(const std::string& jeton) {
        auto& e = engine();
        progress::UtilsSauvegarde files(e.files(), e.log(), e.clock());
        files.ecrireJoueur(online::construireJoueur(e.settings(), pseudo, jeton, "", 0, 0, "", 0, 0));
    }
    platform::Engine& engine() { return driver->engine(); }
    platform::SettingsStore& settings() { return engine().settings(); }
    std::string scene() { return engine().activeScene().name(); }
    match::MatchBoard& board() { return engine().state<match::MatchBoard>(); }
    bool fini() { return scene() == "Jeu" && engine().state<match::PartieState>().partieTerminee; }
    bool libre() {
        auto tps = engine().findComponents<match::TraitementsPartages>();
        return !tps.empty() && !tps.front()->moveUnderWay();
    }

    std::string pseudo;
    std::unique_ptr<platform::HeadlessDriver> driver;
};

} // namespace semailles::app::testing
