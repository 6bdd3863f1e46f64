/*
 * Writes a reviewed match to a stream as plain text: a heading with the match, both sides'
 * accuracy, the result and the engine's settings, then a line for each reviewed move. printReview
 * sets the order and does the writing, while the helpers before it only build phrases from the
 * record or the review. Nothing is kept between calls. Record and review must come from the same
 * match, because the swap notice is placed by comparing the record's move count with the review's
 * indexes.
 */
#include "history/review_text.h"

#include "history/record_names.h"

#include <algorithm>
#include <iomanip>

namespace semailles::history {

namespace {

std::string sideLabel(const MatchRecord& record, board::Side side) {
    const std::string& name = record.names[static_cast<std::size_t>(sideIndex(side))];
    return std::string(board::sideName(side)) + (name.empty() ? "" : " (" + name + ")");
}

// percent() may hold no value, so it is tested before being dereferenced; a side without one reads
// "no move" instead of a percentage.
std::string accuracyText(const SideAccuracy& accuracy) {
    if (!accuracy.percent()) return "no move";
    return std::to_string(*accuracy.percent()) + "% (" + std::to_string(accuracy.accurate) + " of " +
           std::to_string(accuracy.moves) + " moves within one seed of the engine)";
}

// Only the Seeds verdict leaves the switch and is counted in seeds; the others return their phrase
// at once. A loss of 1 reads "gave up 1 seed", a loss of 3 "gave up 3 seeds".
std::string givenUp(const MoveReview& move) {
    switch (move.verdict()) {
    case MoveReview::Verdict::Best:
        return "best";
    case MoveReview::Verdict::MissesWin:
        return "misses a forced win";
    case MoveReview::Verdict::Loses:
        return "walks into a forced loss";
    case MoveReview::Verdict::Seeds:
        break;
    }
    return "gave up " + std::to_string(move.loss()) + (move.loss() == 1 ? " seed" : " seeds");
}

// The depths the engine finished, shallowest to deepest, over the moves reviewed.
std::string depthsText(const MatchReview& review) {
    // On an empty list minmax_element returns the end iterator twice, which must not be
    // dereferenced below.
    if (review.moves.empty()) return "";
    // Depths 6, 8 and 7 give "moves seen 6 to 8 plies deep"; equal extremes take the shorter
    // phrase.
    const auto [low, high] = std::minmax_element(review.moves.begin(), review.moves.end(),
                                                 [](const MoveReview& a, const MoveReview& b) { return a.depth < b.depth; });
    if (low->depth == high->depth) return "; every move seen " + std::to_string(low->depth) + " plies deep";
    return "; moves seen " + std::to_string(low->depth) + " to " + std::to_string(high->depth) + " plies deep";
}

} // namespace

void printReview(std::ostream& out, const MatchRecord& record, const MatchReview& review) {
    out << "match: " << kindName(record.kind) << ", layout " << planName(record.plan) << ", variant "
        << variantName(record.variant);
    if (!record.date.empty()) out << ", " << record.date;
    out << '\n';
    for (board::Side side : {board::Side::Humain, board::Side::Bot})
        out << sideLabel(record, side) << ": accuracy "
            << accuracyText(review.accuracy[static_cast<std::size_t>(sideIndex(side))]) << '\n';
    out << "result: " << (record.winner ? std::string(board::sideName(*record.winner)) + " won" : "no winner")
        << ", seeds " << record.seeds[0] << '-' << record.seeds[1] << ", scores " << record.scores[0] << '-'
        << record.scores[1] << '\n';
    out << "engine: full-width alpha-beta of both sides, depth " << review.budget.depth;
    if (review.budget.nodes > 0) out << ", at most " << review.budget.nodes << " positions a move";
    out << depthsText(review) << "; what each move gave up against the engine's choice; '?' past one seed\n";
    // A swap after 0 moves has to be announced here, as the loop compares with i + 1, which starts
    // at 1.
    if (record.swappedAfter == 0u) out << "the half-boards are swapped before the first move\n";
    for (std::size_t i = 0; i < review.moves.size(); ++i) {
        const MoveReview& move = review.moves[i];
        const std::string engine = board::holeName(move.played.side, move.preferred);
        // std::left stays set on the stream while setw lasts for one field, so std::right further
        // on is what keeps the next move's number right-aligned.
        out << std::setw(3) << i + 1 << ". " << std::left << std::setw(7) << board::sideName(move.played.side)
            << std::setw(9) << board::holeName(move.played.side, move.played.hole) << "engine "
            << std::setw(9) << engine << std::right << givenUp(move) << (move.accurate() ? "" : "  ?")
            << '\n';
        if (record.swappedAfter == i + 1) out << "     the half-boards are swapped\n";
    }
    // refused is an index from 0: a value of 4 is reported as move 5, matching the numbering of
    // the lines above.
    if (review.replay.refused)
        out << "move " << *review.replay.refused + 1
            << " cannot be played by the rules; the review stops there\n";
}

} // namespace semailles::history
