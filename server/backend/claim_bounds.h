#pragma once

#include "server/backend/store.h"
#include "server/backend/team.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace semailles::backend {

// How fast a player can claim what no server sees: the results of matches against the computer.
// No match ends before its opening announcement of 5 s is over and a move has been played (see the
// README), so an account earns one match of allowance per `matchMillis`, saving at most
// `savedMatches`; a new holder starts with `firstMatches`.
struct ClaimRates {
    std::int64_t matchMillis = 5000;
    std::int64_t savedMatches = 24 * 3600 * 1000 / 5000; // a day of play
    std::int64_t firstMatches = 3;
    // The most a match scores: seven times the highest of 200 000 random matches (1 390).
    std::int64_t matchScoreMax = 10000;
    // A zone report carries the map wins since the last one plus the attack's bonus, at most this.
    std::int64_t zoneBonusMax = 10;
    // The scores one match's end posts to the leaderboards (statistics, a boss, the games count).
    std::int64_t postsPerMatch = 8;
    // The highest score a leaderboard takes: every board is fed by one of the game's 32-bit counters.
    std::int64_t boardScoreMax = 2147483647;
    // Milliseconds of wall time; empty: the system clock.
    std::function<std::int64_t()> nowMillis = {};
};

// A claim refused: the status and one line; nothing was changed.
struct ClaimRefused {
    int status;
    std::string message;
};

// Spends `cost` units from the allowance `held` (a generic cell rate: `spentUntilMs` is the time at
// which everything spent so far would have been earned) at one unit per `unitMillis`. The refreshed
// allowance, or nothing when the cost is beyond what has been earned by `nowMs`.
std::optional<Allowance> spendFrom(const std::optional<Allowance>& held, std::int64_t cost, std::int64_t unitMillis,
                                   std::int64_t firstUnits, std::int64_t savedUnits, std::int64_t nowMs);

// A claim refused: a holder that had no allowance yet keeps its first one from now on, so that time
// counts from its first claim; otherwise nothing changes.
AllowanceChange refusedFrom(const std::optional<Allowance>& held, std::int64_t unitMillis, std::int64_t firstUnits,
                            std::int64_t nowMs);

// What a counter update costs in matches above the highest counters the account claimed before
// (kept in `held`), with those highs raised; throws ClaimRefused for counters no game can reach.
struct CounterClaim {
    std::int64_t matches = 0;
    std::array<std::int64_t, 3> highs{}; // victoire, defaite, score
};
CounterClaim counterClaim(const ClaimRates& rates, const std::optional<Allowance>& held, const Counters& claimed);

// The checks on the claims of one backend, over its store.
class ClaimBounds {
  public:
    explicit ClaimBounds(Store& store, ClaimRates rates = {});

    // The account's map team, kept from its first signed team request.
    Team team(std::string_view pseudo);
    // Each throws ClaimRefused, or spends the allowance the claim needs and returns.
    void counters(std::string_view pseudo, const Counters& claimed);
    void zoneReport(std::string_view pseudo, Team team, int inc);
    void scorePosts(std::string_view gamesName, const std::vector<ScorePost>& posts);
    // A refereed match the account won: two accounts of one player could play each other as fast as
    // their clients send moves, and in many rooms at once, so the rooms' reports are paced too.
    void refereedWin(std::string_view pseudo);

  private:
    std::int64_t now() const;
    void spend(const std::string& holder, std::string_view kind, std::int64_t units, std::int64_t unitMillis,
               std::int64_t firstUnits, std::int64_t savedUnits, std::string_view refusal);

    Store& store_;
    ClaimRates rates_;
};

} // namespace semailles::backend
