#pragma once

#include "platform/services/clock.h"
#include "platform/services/games_service.h"
#include "platform/services/http_client.h"
#include "platform/services/log.h"
#include "platform/services/private_files.h"
#include "platform/services/rooms.h"
#include "platform/services/settings_store.h"

#include <memory>
#include <string>

namespace semailles::app {

// The game's real network services: HTTP, the room service at `roomsUrl`, and the games service at
// `gamesUrl`, the backend's (see online/backend_address.h). The games service
// holds the other three, and the rooms client proves each hello with the secrets they keep (see
// rooms_proof.h): give all of them to one engine, whose settings, files, log and clock they are.
struct NetworkServices {
    std::unique_ptr<platform::HttpClient> http;
    std::unique_ptr<platform::Rooms> rooms;
    std::unique_ptr<platform::GamesService> games;
};

NetworkServices openNetworkServices(const std::string& roomsUrl, const std::string& gamesUrl,
                                    platform::SettingsStore& settings, platform::PrivateFiles& files,
                                    platform::Log& log, const platform::Clock& clock);

} // namespace semailles::app
