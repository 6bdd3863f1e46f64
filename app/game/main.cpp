#include "app/game/command_line.h"
#include "app/game/selfplay.h"
#include "app/game/start_scene.h"
#include "app/game/text_front_end.h"
#include "frontend/lang/lang_resources.h"
#include "platform/engine/engine.h"
#include "platform/headless/offline_http_client.h"
#include "platform/settings/data_folder.h"
#include "platform/settings/folder_private_files.h"
#include "platform/settings/open_settings_store.h"
#include "platform/system/assets_folder.h"
#include "platform/system/stderr_log.h"
#include "platform/system/system_clock.h"
#include "platform/system/system_random.h"

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <iostream>
#include <memory>
#include <string>

using namespace semailles;

namespace {

// Feeds whole lines typed on standard input to the text front end; false at end of input.
bool readInput(app::TextFrontEnd& text, std::string& pending, int waitMs) {
    pollfd in{STDIN_FILENO, POLLIN, 0};
    if (poll(&in, 1, waitMs) <= 0) return true;
    char chunk[512];
    ssize_t n = read(STDIN_FILENO, chunk, sizeof chunk);
    if (n <= 0) return false;
    pending.append(chunk, static_cast<std::size_t>(n));
    for (auto nl = pending.find('\n'); nl != std::string::npos; nl = pending.find('\n')) {
        std::string line = pending.substr(0, nl);
        pending.erase(0, nl + 1);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        text.handleLine(line);
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    app::CommandLine line = app::parseCommandLine({argv + 1, argv + argc});
    if (line.help) {
        std::cout << app::usage();
        return 0;
    }
    if (!line.error.empty()) {
        std::cerr << "semailles: " << line.error << "\n" << app::usage();
        return 2;
    }
    if (line.selfplay) return app::runSelfplay(*line.selfplay, line.rngSeed, std::cout);

    auto log = std::make_unique<platform::StderrLog>();
    auto folder = platform::resolveDataFolder(line.dataDir, platform::processEnvironment());
    if (!folder.folder) {
        std::cerr << "semailles: no folder for the game's data: " << folder.error << "\n";
        return 1;
    }

    auto assets = platform::findAssetsFolder(argv[0], platform::processEnvironment());
    if (!assets) {
        std::cerr << "semailles: the game's resources are missing (set SEMAILLES_ASSETS_DIR to their folder)\n";
        return 1;
    }

    platform::Services services;
    services.settings = platform::openSettingsStore(*folder.folder, *log);
    services.files = std::make_unique<platform::FolderPrivateFiles>(*folder.folder);
    services.clock = std::make_unique<platform::SystemClock>();
    services.random = std::make_unique<platform::SystemRandom>();
    services.http = std::make_unique<platform::OfflineHttpClient>();
    services.log = std::move(log);
    platform::Engine engine(std::move(services));

    engine.state<frontend::LangResources>().readFile = frontend::langFolderReader(*assets / "lang");
    app::registerStartScene(engine);
    engine.loadSceneAsync(app::startSceneName);

    if (!line.text) std::cout << "No window front end yet: playing in this terminal.\n";
    app::TextFrontEnd text(engine, std::cout);
    std::string pending;
    auto last = std::chrono::steady_clock::now();
    while (!engine.quitRequested()) {
        auto now = std::chrono::steady_clock::now();
        engine.frame(std::chrono::duration_cast<std::chrono::microseconds>(now - last).count());
        last = now;
        text.show();
        if (!readInput(text, pending, 16)) break;
    }
    std::cout << "\n";
    return 0;
}
