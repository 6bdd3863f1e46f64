#pragma once

#include "server/backend/player_names.h"
#include "server/backend/claim_bounds.h"
#include "server/backend/protocol.h"
#include "server/backend/store.h"

#include <string_view>

namespace semailles::backend {

// The games service's own operations, beside the form-post protocol: each a form posted to its path.
//   /games/signin  name[, claim]        claims the name in its normal form, as account names are
//                                       kept: {"name", "token"}; 409 when it or a look-alike is taken.
//                                       The same claim again (same name and claim secret) gets a new
//                                       token
//   /games/scores  name, token, posts   posts: a JSON array of {"id", "board", "score"}: {"accepted": N}
//   /games/board   board, count[, name] {"top": [{"player", "score", "rank"}...], "mine": {...} or null}
// A wrong or missing token is a 403 and stores nothing; bad input a 400, a failing store a 503; a
// score above the game's counters a 400, and more posts than matches could make a 429 (ClaimBounds).
class GamesProtocol {
  public:
    struct Limits {
        static constexpr std::size_t name = 64;
        static constexpr std::size_t id = 64; // board and post ids
        static constexpr std::size_t token = 128;
        static constexpr std::size_t postsText = 12 * 1024;
        static constexpr std::size_t posts = 100;
        static constexpr int count = 100;
        static constexpr std::int64_t score = (std::int64_t{1} << 53) - 1; // exact in every JSON reader
    };

    GamesProtocol(Store& store, ClaimBounds& claims) : store_(store), claims_(claims) {}

    static bool handles(std::string_view path);
    Reply handle(std::string_view path, std::string_view body);

  private:
    class Request;
    Reply signin(const Request& r);
    Reply scores(const Request& r);
    Reply board(const Request& r);

    Store& store_;
    PlayerNames names_;
    ClaimBounds& claims_;
};

} // namespace semailles::backend
