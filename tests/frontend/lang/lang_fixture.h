/*
 * Gives the language tests a headless engine whose files and device language come from memory
 * instead of the disk and the machine. The constructor replaces both hooks of the language
 * resources, so a test should build the run before anything loads a language.
 */
#pragma once

#include "frontend/lang/lang_resources.h"
#include "platform/headless/headless_driver.h"

#include <map>
#include <memory>
#include <string>

namespace semailles::frontend {

// A headless run whose language files and device language the test chooses.
struct LangRun {
    explicit LangRun(std::string deviceLanguage, std::map<std::string, std::string> files = defaultFiles())
        : driver(std::make_unique<platform::HeadlessDriver>()) {
        auto& resources = driver->engine().provide<LangResources>();
        // The map is moved into the closure, which then owns it. A name not in the map returns
        // nullopt, which is how a test plays a missing file.
        resources.readFile = [files = std::move(files)](const std::string& name) -> std::optional<std::string> {
            const auto found = files.find(name);
            if (found == files.end()) return std::nullopt;
            return found->second;
        };
        resources.deviceLanguage = [deviceLanguage] { return deviceLanguage; };
    }

    // Spanish, Japanese and Russian hold a single key, so looking up any other one there finds
    // nothing in that file.
    static std::map<std::string, std::string> defaultFiles() {
        return {
            {"lang.fr", R"([["game.yes", "Oui"], ["game.langues", "Langues"], ["game.chargement", "Chargement"],
                          ["game.musiqueandeffects", "Musique"]])"},
            {"lang.en", R"([["game.yes", "Yes"], ["game.langues", "Languages"], ["game.chargement", "Loading"],
                          ["game.musiqueandeffects", "Music"]])"},
            {"lang.es", R"([["game.yes", "Sí"]])"},
            {"lang.jp", R"([["game.yes", "はい"]])"},
            {"lang.ru", R"([["game.yes", "Да"]])"},
        };
    }

    platform::Engine& engine() { return driver->engine(); }

    // Held by pointer so that the engine stays at the same address when a LangRun is moved.
    std::unique_ptr<platform::HeadlessDriver> driver;
};

} // namespace semailles::frontend
