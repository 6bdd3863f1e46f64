/*
 * Decides where finished matches are kept: wireHistory makes sure that a history exists and
 * connects the recorder, and useHistoryFile later swaps the history for the stored one.
 */
#include "app/game/history_wiring.h"

#include "frontend/matches/match_files.h"
#include "frontend/matches/matches_scene.h"
#include "history/recorder/match_recorder.h"
#include "history/sqlite_match_history.h"
#include "match/seams/match_hooks.h"
#include "platform/engine/engine.h"

namespace semailles::app {

void wireHistory(platform::Engine& engine, const Device& device) {
    auto& state = engine.state<history::HistoryState>();
    // A history already in place is kept, so wiring does not undo an earlier choice.
    if (!state.history) state.history = std::make_shared<history::MemoryMatchHistory>();
    engine.state<match::MatchHooks>().archive = std::make_shared<history::MatchRecorder>(engine);
    engine.state<frontend::MatchFilesState>().files = device.matchFiles;
    frontend::registerMatchesScene(engine);
}

// Replaces the pointer and copies nothing over from the memory history, so call it before the
// first match.
void useHistoryFile(platform::Engine& engine, const std::filesystem::path& dataFolder) {
    engine.state<history::HistoryState>().history = history::openMatchHistory(dataFolder, engine.log());
}

} // namespace semailles::app
