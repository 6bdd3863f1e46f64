/*
 * Starts the game in a browser page. main fills the platform services, builds the engine over
 * them, stores the backend address, wires the game, requests the first scene and hands the engine
 * to the canvas front end. The order matters: the log is used until it is moved into the services,
 * and the games service is built from the settings, files and HTTP client made before it. The
 * engine and the front end both outlive main, because the browser calls the frames after main has
 * returned.
 */
#include "app/game/game_wiring.h"
#include "app/game/history_wiring.h"
#include "app/web/web_front_end.h"
#include "frontend/matches/match_files.h"
#include "online/backend_address.h"
#include "online/backend_client.h"
#include "platform/engine/engine.h"
#include "platform/games/backend_games_service.h"
#include "platform/settings/folder_private_files.h"
#include "platform/settings/open_settings_store.h"
#include "platform/settings/persisting_store.h"
#include "platform/system/quiet_vibration.h"
#include "platform/system/stderr_log.h"
#include "platform/system/system_clock.h"
#include "platform/system/system_random.h"
#include "platform/web/browser_web_pages.h"
#include "platform/web/fetch_http_client.h"
#include "platform/web/idbfs_folder.h"

#include <emscripten/emscripten.h>

#include <iostream>
#include <memory>
#include <string>

using namespace semailles;

namespace {

// The backend is the server that gave the page (semailles-backend --web-root), unless the page's
// address names another one (?backend=URL of joueur.php).
EM_JS(char*, backendOfPage, (), {
    const named = new URLSearchParams(window.location.search).get("backend");
    const url = named ? named : window.location.origin + "/connectunity/joueur.php";
    return stringToNewUTF8(url);
});

// stringToNewUTF8 allocates the text on the C heap and leaves it to the caller, so it is copied
// first and then freed here.
std::string pageBackend() {
    char* url = backendOfPage();
    std::string copy(url);
    free(url);
    return copy;
}

app::Device browserDevice() {
    return {std::make_shared<platform::BrowserWebPages>(), std::make_shared<platform::QuietVibration>(), nullptr,
            std::make_shared<frontend::MemoryMatchFiles>()};
}

} // namespace

int main() {
    const std::filesystem::path assets = "/assets";
    const std::filesystem::path data = platform::kBrowserDataFolder;
    auto log = std::make_unique<platform::StderrLog>();

    platform::Services services;
    // Both wrappers, settings and private files, receive persistBrowserData because a folder on
    // Emscripten's IDBFS lives in memory until it is synced to the browser's storage.
    services.settings = std::make_unique<platform::PersistingSettingsStore>(
        platform::openSettingsStore(data, *log, platform::SettingsDurability::PowerLoss), platform::persistBrowserData);
    services.files = std::make_unique<platform::PersistingPrivateFiles>(
        std::make_unique<platform::FolderPrivateFiles>(data), platform::persistBrowserData);
    services.clock = std::make_unique<platform::SystemClock>();
    services.random = std::make_unique<platform::SystemRandom>();
    // The temporary string lives to the end of this statement, long enough for the pointer to be
    // read during the call.
    const auto backend = online::backendAddressFrom(pageBackend().c_str());
    auto http = std::make_unique<platform::FetchHttpClient>();
    services.games = std::make_unique<platform::BackendGamesService>(*http, *services.settings, *services.files,
                                                                     backend.games);
    // Moving the unique_ptr leaves the client at the same address, so a reference taken by the
    // games service above stays valid.
    services.http = std::move(http);
    // The room service through the browser's WebSocket is not built yet: online matches end at once
    // as a lost connection (OfflineRooms), and sound waits for SDL2_mixer.
    log->info("web: no room service yet (online matches cannot start); no sound yet");
    services.log = std::move(log);

    // Kept for the page's life: the browser's main loop runs after main returns.
    auto* engine = new platform::Engine(std::move(services));
    engine->state<online::UrlJoueur>().valeur = backend.joueur;
    app::wireGame(*engine, assets, browserDevice());
    app::useHistoryFile(*engine, data);
    engine->loadSceneAsync(app::firstScene);

    std::string error;
    auto front = platform::sdl::WebFrontEnd::open(assets / "pictures", error);
    if (!front) {
        std::cerr << "semailles: no canvas: " << error << "\n";
        return 1;
    }
    // Released on purpose: run returns at once while the browser keeps a raw pointer to the front
    // end, which a unique_ptr would destroy when main ends.
    front.release()->run(*engine);
    return 0;
}
