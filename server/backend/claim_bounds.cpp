#include "server/backend/claim_bounds.h"

#include <algorithm>
#include <chrono>

namespace semailles::backend {

std::optional<Allowance> spendFrom(const std::optional<Allowance>& held, std::int64_t cost, std::int64_t unitMillis,
                                   std::int64_t firstUnits, std::int64_t savedUnits, std::int64_t nowMs) {
    Allowance next = held.value_or(Allowance{nowMs - firstUnits * unitMillis, {}});
    // What was not spent is saved only up to savedUnits.
    next.spentUntilMs = std::max(next.spentUntilMs, nowMs - savedUnits * unitMillis);
    if (cost > (nowMs - next.spentUntilMs) / unitMillis) return std::nullopt;
    next.spentUntilMs += cost * unitMillis;
    return next;
}

CounterClaim counterClaim(const ClaimRates& rates, const std::optional<Allowance>& held, const Counters& claimed) {
    if (claimed.meilleurscore > rates.matchScoreMax) throw ClaimRefused{400, "best score beyond a match's"};
    if (claimed.meilleurscore > claimed.score) throw ClaimRefused{400, "best score beyond the total score"};
    std::int64_t matches = std::int64_t{claimed.victoire} + claimed.defaite;
    if (claimed.score > matches * rates.matchScoreMax) throw ClaimRefused{400, "score beyond the matches counted"};
    // Measured against the highest counters claimed before: a device behind another one (each
    // keeps its own) posts lower counters, and going back up to them costs nothing.
    CounterClaim claim;
    if (held) claim.highs = held->highs;
    auto rise = [&](std::size_t i, std::int64_t value) {
        std::int64_t up = std::max<std::int64_t>(0, value - claim.highs[i]);
        claim.highs[i] = std::max(claim.highs[i], value);
        return up;
    };
    std::int64_t played = rise(0, claimed.victoire) + rise(1, claimed.defaite);
    std::int64_t scored = rise(2, claimed.score);
    claim.matches = std::max(played, (scored + rates.matchScoreMax - 1) / rates.matchScoreMax);
    return claim;
}

AllowanceChange refusedFrom(const std::optional<Allowance>& held, std::int64_t unitMillis, std::int64_t firstUnits,
                            std::int64_t nowMs) {
    // A first claim refused still starts the holder's time: a device's history larger than the first
    // allowance goes through once that much time has passed.
    if (held) return {false, std::nullopt};
    return {false, Allowance{nowMs - firstUnits * unitMillis, {}}};
}

ClaimBounds::ClaimBounds(Store& store, ClaimRates rates) : store_(store), rates_(std::move(rates)) {}

std::int64_t ClaimBounds::now() const {
    if (rates_.nowMillis) return rates_.nowMillis();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

Team ClaimBounds::team(std::string_view pseudo) { return store_.keepTeam(pseudo, std::nullopt); }

void ClaimBounds::spend(const std::string& holder, std::string_view kind, std::int64_t units, std::int64_t unitMillis,
                        std::int64_t firstUnits, std::int64_t savedUnits, std::string_view refusal) {
    std::int64_t at = now();
    bool spent = store_.spendAllowance(holder, kind, [&](const std::optional<Allowance>& held) {
        auto next = spendFrom(held, units, unitMillis, firstUnits, savedUnits, at);
        return next ? AllowanceChange{true, next} : refusedFrom(held, unitMillis, firstUnits, at);
    });
    if (!spent) throw ClaimRefused{429, std::string(refusal)};
}

void ClaimBounds::counters(std::string_view pseudo, const Counters& claimed) {
    std::int64_t at = now();
    bool spent = store_.spendAllowance(pseudo, "matches", [&](const std::optional<Allowance>& held) {
        CounterClaim claim = counterClaim(rates_, held, claimed);
        auto next = spendFrom(held, claim.matches, rates_.matchMillis, rates_.firstMatches, rates_.savedMatches, at);
        if (!next) return refusedFrom(held, rates_.matchMillis, rates_.firstMatches, at);
        next->highs = claim.highs;
        return AllowanceChange{true, next};
    });
    if (!spent) throw ClaimRefused{429, "more matches than the time allows"};
}

void ClaimBounds::refereedWin(std::string_view pseudo) {
    spend(std::string(pseudo), "refereed", 1, rates_.matchMillis, rates_.firstMatches, rates_.savedMatches,
          "more refereed wins than the time allows");
}

void ClaimBounds::zoneReport(std::string_view pseudo, Team team, int inc) {
    auto kept = store_.keptTeam(pseudo);
    if (kept && *kept != team) throw ClaimRefused{403, "not this account's team"};
    // A report carries at least one match: its wins, plus the attack's bonus.
    std::int64_t matches = std::max<std::int64_t>(1, inc - rates_.zoneBonusMax);
    spend(std::string(pseudo), "zones", matches, rates_.matchMillis, rates_.firstMatches, rates_.savedMatches,
          "more zone points than the time allows");
    // An account whose device was given its team unsigned (before it signed in, or before teams were
    // kept) keeps the team of its first accepted report; of two first reports racing, the other is refused.
    if (!kept && store_.keepTeam(pseudo, team) != team) throw ClaimRefused{403, "not this account's team"};
}

void ClaimBounds::scorePosts(std::string_view gamesName, const std::vector<ScorePost>& posts) {
    for (const ScorePost& post : posts)
        if (post.score > rates_.boardScoreMax) throw ClaimRefused{400, "a score is out of range"};
    // Games names and account names are apart: the two kinds never share an allowance.
    std::int64_t unit = std::max<std::int64_t>(1, rates_.matchMillis / rates_.postsPerMatch);
    spend(std::string(gamesName), "scores", static_cast<std::int64_t>(posts.size()), unit,
          rates_.firstMatches * rates_.postsPerMatch, rates_.savedMatches * rates_.postsPerMatch,
          "more scores than the time allows");
}

} // namespace semailles::backend
