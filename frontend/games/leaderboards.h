#pragma once

#include "frontend/games/games_ids.h"
#include "match/seams/match_hooks.h"
#include "platform/services/games_service.h"

namespace semailles::frontend {

// Posts to the games service's leaderboards, each role to the board id the build configured.
class Leaderboards final : public match::Leaderboards {
  public:
    Leaderboards(platform::GamesService& games, GamesIds ids) : games_(games), ids_(std::move(ids)) {}
    void posterScore(match::Classement classement, long long score) override {
        games_.postScore(ids_.classement(classement), score);
    }

  private:
    platform::GamesService& games_;
    GamesIds ids_;
};

} // namespace semailles::frontend
