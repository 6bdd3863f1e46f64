/*
 * Turns the command line into one run of the program. Requests that need no game are answered
 * first, then a script, which needs the resources folder alone, and last the full game. For that,
 * the services are built in the order they depend on each other and moved into the engine, which
 * is wired before the front end takes over. The status is 2 for a bad command line and 1 when the
 * resources or the data folder are missing.
 */
#include "app/game/command_line.h"
#include "app/game/front_ends.h"
#include "app/game/game_wiring.h"
#include "app/game/history_wiring.h"
#include "app/game/network_services.h"
#include "app/game/script/script_play.h"
#include "app/game/selfplay.h"
#include "online/backend_address.h"
#include "online/backend_client.h"
#include "platform/audio/mixer_audio.h"
#include "platform/engine/engine.h"
#include "platform/settings/data_folder.h"
#include "platform/settings/folder_private_files.h"
#include "platform/settings/open_settings_store.h"
#include "platform/system/assets_folder.h"
#include "platform/system/stderr_log.h"
#include "platform/system/system_clock.h"
#include "platform/system/system_random.h"
#include "semailles/version.h"

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

using namespace semailles;

int main(int argc, char** argv) {
    app::CommandLine line = app::parseCommandLine({argv + 1, argv + argc});
    if (line.version) {
        std::cout << "semailles " << semailles::version << "\n";
        return 0;
    }
    if (line.help) {
        std::cout << app::usage();
        return 0;
    }
    if (!line.error.empty()) {
        std::cerr << "semailles: " << line.error << "\n" << app::usage();
        return 2;
    }
    // Tested before plain self-play, whose condition would also hold and would ignore the jobs.
    if (line.selfplay && line.jobs)
        return app::runSeparateSelfplay(*line.selfplay, line.rngSeed, *line.jobs, std::cout);
    if (line.selfplay) return app::runSelfplay(*line.selfplay, line.rngSeed, std::cout);

    auto assets = platform::findAssetsFolder(argv[0], platform::processEnvironment());
    if (!assets) {
        std::cerr
            << "semailles: the game's resources are missing (set SEMAILLES_ASSETS_DIR to their folder)\n";
        return 1;
    }
    // Leaves before the data folder is resolved, so main opens neither the player's settings nor
    // their history for a script.
    if (line.script) return app::runScriptFile(line, *assets);

    auto log = std::make_unique<platform::StderrLog>();
    auto folder = platform::resolveDataFolder(line.dataDir, platform::processEnvironment());
    if (!folder.folder) {
        std::cerr << "semailles: no folder for the game's data: " << folder.error << "\n";
        return 1;
    }

    platform::Services services;
    services.settings = platform::openSettingsStore(*folder.folder, *log);
    services.files = std::make_unique<platform::FolderPrivateFiles>(*folder.folder);
    services.clock = std::make_unique<platform::SystemClock>();
    services.random = std::make_unique<platform::SystemRandom>();
    // One backend for every client of the game.
    const auto backend = online::backendAddressFrom(std::getenv("SEMAILLES_URL_JOUEUR"));
    // The settings, files, log and clock must exist by now, as they are passed dereferenced.
    // Moving their owners into the engine later hands over pointers and leaves the objects where
    // they are.
    auto network = app::openNetworkServices(line.rooms, backend.games, *services.settings, *services.files,
                                            *log, *services.clock);
    services.http = std::move(network.http);
    services.rooms = std::move(network.rooms);
    services.games = std::move(network.games);
    // A screenshot opens no mixer. A mixer that fails to open is not fatal either: the reason is
    // logged and the game goes on.
    if (!line.screenshot) {
        std::string why;
        if (auto mixer = platform::MixerAudio::open(why, {*assets, SEMAILLES_BUILD_CLIPS_DIR}))
            services.audio = std::move(mixer);
        else
            log->info("no sound: " + why);
    }
    // Moved last, because the local pointer is empty afterwards and the steps above still log
    // through it.
    services.log = std::move(log);
    platform::Engine engine(std::move(services));
    // Must precede wireGame, where wireMap builds its backend client from this address.
    engine.state<online::UrlJoueur>().valeur = backend.joueur;

    app::wireGame(engine, *assets, app::Device::desktop());
    // Follows wireGame, to replace the memory history, and precedes the front end, so that the
    // first match already goes to the chosen history.
    app::useHistoryFile(engine, *folder.folder);
    return app::runFrontEnd(engine, line, *assets);
}
