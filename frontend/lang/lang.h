#pragma once

#include "frontend/scenes/singleton.h"

#include <string>
#include <string_view>

namespace semailles::frontend {

// The process-wide holder of the current language's texts. The first instance of the run
// loads the language (the choice of this run, a stored choice, else the device language).
class Lang : public Singleton<Lang> {
public:
    static constexpr const char* singletonName = "Lang";

    // The text of the key in the current language, or the key itself when it has none.
    static std::string Get(platform::Engine& engine, std::string_view key);
    // Makes sure the process-wide instance exists and the run's first load has happened.
    static void ensureLoaded(platform::Engine& engine);
    // Rebuilds the table for the choice of this run, else the device language.
    static void reload(platform::Engine& engine);

    void awake() override;

private:
    static void firstLoad(platform::Engine& engine);
};

} // namespace semailles::frontend
