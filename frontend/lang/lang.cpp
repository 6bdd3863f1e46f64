/*
 * Loads the language table on first use and serves lookups from it. The state lives in the engine,
 * not in the instance, and its `loaded` flag keeps the first load from running twice, whether
 * `awake` or a lookup gets there first.
 */
#include "frontend/lang/lang.h"
#include "frontend/lang/language_names.h"

#include "frontend/lang/lang_resources.h"
#include "frontend/lang/lang_state.h"
#include "frontend/lang/language_choice.h"

namespace semailles::frontend {
namespace {

std::string deviceLanguage(platform::Engine& engine) {
    const auto& resources = engine.state<LangResources>();
    // Without a device function the name is "Unknown", and the file name is derived from that.
    return resources.deviceLanguage ? resources.deviceLanguage() : std::string("Unknown");
}

} // namespace

std::string Lang::Get(platform::Engine& engine, std::string_view key) {
    ensureLoaded(engine);
    return engine.state<LangState>()._gameTexts.Get(key);
}

void Lang::ensureLoaded(platform::Engine& engine) {
    Instance(engine);
    // An instance found inactive has not been awoken yet.
    if (!engine.state<LangState>().loaded) firstLoad(engine);
}

void Lang::reload(platform::Engine& engine) {
    // The first load is done beforehand, so that it cannot run later and replace the table built
    // here.
    ensureLoaded(engine);
    auto& state = engine.state<LangState>();
    const std::string name = reloadLanguageName(state.langueChoisie, deviceLanguage(engine));
    state._gameTexts = loadLangTable(name, engine.state<LangResources>(), engine.log());
    state.fileInUse = languageFileName(name);
}

void Lang::awake() {
    if (!engine().state<LangState>().loaded) firstLoad(engine());
}

void Lang::firstLoad(platform::Engine& engine) {
    auto& state = engine.state<LangState>();
    const std::string name =
        firstLoadLanguageName(state.langueChoisie, engine.settings(), deviceLanguage(engine));
    state.langUtiliz = name;
    state._gameTexts = loadLangTable(name, engine.state<LangResources>(), engine.log());
    state.fileInUse = languageFileName(name);
    state.loaded = true;
}

} // namespace semailles::frontend
