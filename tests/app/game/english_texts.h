#pragma once

#include "frontend/lang/lang_resources.h"
#include "platform/engine/engine.h"

#include <string>

namespace semailles::app {

// The shipped language files, read in English whatever the machine's locale.
inline void useEnglishTexts(platform::Engine& engine) {
    auto& resources = engine.provide<frontend::LangResources>();
    resources.readFile = frontend::langFolderReader(SEMAILLES_SOURCE_ASSETS "/lang");
    resources.deviceLanguage = [] { return std::string("English"); };
}

} // namespace semailles::app
