/*
 * Plays one script against a headless game and turns the outcome into an exit status. The script
 * is opened first; then the settings, the private files and, with --rooms, the network services
 * are gathered into options that are moved into the driver. The game itself is wired later:
 * ScriptRunner calls the closure given to open() from inside run(), so the locals it captures by
 * reference have to live until run() returns.
 */
#include "app/game/script/script_play.h"

#include "app/game/game_wiring.h"
#include "app/game/hint_autoplay.h"
#include "app/game/history_wiring.h"
#include "app/game/match_trace.h"
#include "app/game/network_services.h"
#include "app/game/script/script_runner.h"
#include "online/backend_address.h"
#include "online/backend_client.h"
#include "platform/headless/headless_driver.h"
#include "platform/settings/data_folder.h"
#include "platform/settings/folder_private_files.h"
#include "platform/settings/memory_private_files.h"
#include "platform/settings/memory_settings_store.h"
#include "platform/settings/open_settings_store.h"
#include "platform/system/stderr_log.h"
#include "platform/system/system_clock.h"

#include <cstdlib>
#include <fstream>
#include <iostream>

namespace semailles::app {

// `line.script` must hold a value: it is dereferenced without a check.
int runScriptFile(const CommandLine& line, const std::filesystem::path& assets) {
    std::ifstream file;
    if (*line.script != "-") {
        file.open(*line.script);
        if (!file) {
            std::cerr << "semailles: cannot read the script '" << *line.script << "'\n";
            return 2;
        }
    }
    std::istream& script = *line.script == "-" ? std::cin : file;

    platform::StderrLog log; // the store reports its troubles here for as long as it is open
    platform::SystemClock clock; // dates a damaged profile the rooms client set aside
    // Declared after the log and the clock, which are therefore destroyed after whatever the
    // options and the driver hold.
    platform::HeadlessOptions options;
    options.rngSeed = line.rngSeed;
    // One backend for every client of the game.
    const auto backend = online::backendAddressFrom(std::getenv("SEMAILLES_URL_JOUEUR"));
    std::optional<std::filesystem::path> dataFolder;
    if (line.dataDir) {
        auto folder = platform::resolveDataFolder(line.dataDir, platform::processEnvironment());
        if (!folder.folder) {
            std::cerr << "semailles: no folder for the game's data: " << folder.error << "\n";
            return 1;
        }
        options.settings = platform::openSettingsStore(*folder.folder, log);
        options.files = std::make_unique<platform::FolderPrivateFiles>(*folder.folder);
        // Kept apart from the options, which are moved away below, because the history file needs
        // the folder when the game is wired.
        dataFolder = folder.folder;
    }
    if (line.roomsGiven) {
        // The real services, which hold the store and the files: those are made here.
        if (!options.settings) options.settings = std::make_unique<platform::MemorySettingsStore>();
        if (!options.files) options.files = std::make_unique<platform::MemoryPrivateFiles>();
        auto network =
            openNetworkServices(line.rooms, backend.games, *options.settings, *options.files, log, clock);
        options.http = std::move(network.http);
        options.rooms = std::move(network.rooms);
        options.games = std::move(network.games);
        options.pace = line.pace;
    }
    // Moving the options moves the pointers to the store and the files, not the objects
    // themselves, so the references given to the network services stay valid.
    platform::HeadlessDriver driver(std::move(options));
    if (line.autoplay) startHintAutoplay(driver.engine());
    ScriptRunner runner(driver, std::cout, assets / "pictures");
    bool traced = true;
    runner.open(
        [&driver, &assets, &dataFolder, &backend, &line, &traced] {
            driver.engine().state<online::UrlJoueur>().valeur = backend.joueur;
            wireGame(driver.engine(), assets, Device::recording());
            if (dataFolder) useHistoryFile(driver.engine(), *dataFolder);
            if (line.trace) traced = startMatchTrace(driver.engine(), *line.trace);
        },
        line.scene.value_or(firstScene));
    const int status = runner.run(script);
    // `traced` can turn false only when the closure runs, so a trace that cannot be written is
    // reported after the script has played, and its 1 replaces the runner's status.
    if (!traced) {
        std::cerr << "semailles: cannot write the trace file '" << *line.trace << "'\n";
        return 1;
    }
    return status;
}

} // namespace semailles::app
