/*
 * Checks which recorded matches a filter lets through, and that the filter buttons come back to
 * where they began. A match passes when both its kind and its result fit. The result is judged
 * from the side of this device's player, by comparing the winner with the local side.
 */
#include "frontend/matches/match_filter.h"

#include <gtest/gtest.h>

namespace semailles::frontend {
namespace {

using history::MatchKind;
using history::MatchRecord;
using board::Side;

// Sets only the three fields the filter cases vary; the rest of the record keeps its defaults.
MatchRecord match(MatchKind kind, std::optional<Side> winner, Side local = Side::Humain) {
    MatchRecord record;
    record.kind = kind;
    record.winner = winner;
    record.local = local;
    return record;
}

TEST(MatchFilter, KeepsTheKindAndTheResultOfThisDevicesPlayer) {
    struct Case {
        MatchRecord record;
        // Without a kind, matches of every kind pass; the empty braces in the first row ask for
        // nothing at all.
        MatchFilter filter;
        bool fits;
    };
    const Case cases[] = {
        {match(MatchKind::Classic, Side::Humain), {}, true},
        {match(MatchKind::Classic, Side::Humain), {MatchKind::Map, ResultFilter::All}, false},
        {match(MatchKind::Map, Side::Humain), {MatchKind::Map, ResultFilter::Won}, true},
        {match(MatchKind::Map, Side::Humain), {MatchKind::Map, ResultFilter::Lost}, false},
        // The blue player of an online match plays the top side: its win is the bot side's.
        {match(MatchKind::Online, Side::Bot, Side::Bot), {std::nullopt, ResultFilter::Won}, true},
        {match(MatchKind::Online, Side::Humain, Side::Bot), {std::nullopt, ResultFilter::Lost}, true},
        // A match stopped without a winner is neither won nor lost.
        {match(MatchKind::Online, std::nullopt), {std::nullopt, ResultFilter::Won}, false},
        {match(MatchKind::Online, std::nullopt), {std::nullopt, ResultFilter::Lost}, false},
        {match(MatchKind::Online, std::nullopt), {std::nullopt, ResultFilter::All}, true},
    };
    // The pointer difference prints the index of the failing row.
    for (const Case& c : cases) EXPECT_EQ(fits(c.record, c.filter), c.fits) << &c - cases;
}

TEST(MatchFilter, TheButtonsGoRoundEveryKindAndResult) {
    std::optional<MatchKind> kind;
    std::vector<std::optional<MatchKind>> seen;
    // Starts from "no kind" and stops when it comes round again, which is why one more than the
    // number of kinds is seen. The limit of 10 ends the loop if the cycle never closes.
    do {
        kind = nextKind(kind);
        seen.push_back(kind);
    } while (kind && seen.size() < 10);
    EXPECT_EQ(seen.size(), history::kAllKinds.size() + 1);
    EXPECT_EQ(nextResult(nextResult(nextResult(ResultFilter::All))), ResultFilter::All);
}

} // namespace
} // namespace semailles::frontend
