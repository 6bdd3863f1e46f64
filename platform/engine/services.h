#pragma once

#include "platform/audio/recording_audio.h"
#include "platform/headless/headless_games_service.h"
#include "platform/headless/offline_rooms.h"
#include "platform/services/audio.h"
#include "platform/services/clock.h"
#include "platform/services/games_service.h"
#include "platform/services/http_client.h"
#include "platform/services/log.h"
#include "platform/services/private_files.h"
#include "platform/services/random.h"
#include "platform/services/rooms.h"
#include "platform/services/settings_store.h"

#include <memory>

namespace semailles::platform {

// The facilities the engine hands to components. The application fills it with the real
// implementations, tests with the headless ones.
struct Services {
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<PrivateFiles> files;
    std::unique_ptr<Clock> clock;
    std::unique_ptr<Random> random;
    std::unique_ptr<HttpClient> http;
    std::unique_ptr<Log> log;
    // Silent unless the application gives a real output.
    std::unique_ptr<AudioService> audio = std::make_unique<RecordingAudio>();
    // No room service unless the application or a test gives one.
    std::unique_ptr<Rooms> rooms = std::make_unique<OfflineRooms>();
    // The games service in memory unless the application gives the real one.
    std::unique_ptr<GamesService> games = std::make_unique<HeadlessGamesService>();
};

} // namespace semailles::platform
