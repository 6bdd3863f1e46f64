#pragma once

#include "frontend/lang/lang_table.h"

#include <optional>
#include <string>

namespace semailles::frontend {

// The process-wide values of the language components.
struct LangState {
    LangTable _gameTexts;
    // The language of the run's first load; later reloads leave it alone.
    std::string langUtiliz = "English";
    // The language the player chose with a button during this run.
    std::optional<std::string> langueChoisie;
    bool loaded = false;
    // The file of the table in use ("lang.fr"), for marking the chosen language.
    std::string fileInUse;
};

} // namespace semailles::frontend
