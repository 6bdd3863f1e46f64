#pragma once

#include "history/match_history.h"
#include "match/seams/match_archive.h"

#include <memory>

namespace semailles::platform {
class Engine;
}

namespace semailles::history {

// The process-wide history the recorder writes to and the screens read; none until the application
// gives one.
struct HistoryState {
    std::shared_ptr<MatchHistory> history;
};

// What the match engine's configuration says the match was; none for the tutorial, which is not kept.
std::optional<MatchKind> kindOfMatch(platform::Engine& engine);

// The record of the match that has just ended, read from the match engine's state.
MatchRecord recordOfMatch(platform::Engine& engine, board::Side perdant);

// Keeps every finished match in the process-wide history.
class MatchRecorder final : public match::MatchArchive {
  public:
    explicit MatchRecorder(platform::Engine& engine) : engine_(engine) {}
    void archiverPartie(board::Side perdant) override;

  private:
    platform::Engine& engine_;
};

} // namespace semailles::history
