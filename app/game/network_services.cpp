/*
 * Builds the HTTP client, the rooms client and the games service, and hands all three to the
 * caller with their ownership. The rooms client gets a proof function rather than a fixed secret.
 */
#include "app/game/network_services.h"

#include "app/game/rooms_proof.h"
#include "platform/games/backend_games_service.h"
#include "platform/http/curl_http_client.h"
#include "platform/rooms/beast_rooms_client.h"

namespace semailles::app {

NetworkServices openNetworkServices(const std::string& roomsUrl, const std::string& gamesUrl,
                                    platform::SettingsStore& settings, platform::PrivateFiles& files,
                                    platform::Log& log, const platform::Clock& clock) {
    NetworkServices services;
    services.http = std::make_unique<platform::CurlHttpClient>();
    platform::BeastRoomsClient::Options rooms;
    rooms.url = roomsUrl;
    rooms.proof = roomsProofSource(settings, files, log, clock);
    services.rooms = std::make_unique<platform::BeastRoomsClient>(rooms);
    // This service borrows the HTTP client, which must exist first; as games is declared after
    // http in the struct, it is also destroyed before it.
    services.games =
        std::make_unique<platform::BackendGamesService>(*services.http, settings, files, gamesUrl);
    return services;
}

} // namespace semailles::app
