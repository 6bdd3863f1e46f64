/*
 * Checks that no seed is lost or made during a move, by adding the hand, as read from the last
 * step, to both half-boards.
 */
#include "soak_checks.h"

namespace semailles::soak {

using board::HalfBoard;

int inHandAfter(const board::Step& step) {
    switch (step.kind) {
    case board::StepKind::Pick:
    case board::StepKind::Relay:
    case board::StepKind::Sow:
        return step.seeds;
    case board::StepKind::Capture:
    case board::StepKind::Take:
    case board::StepKind::End:
        return 0;
    }
    return 0;
}

std::string boardFault(const HalfBoard& a, const HalfBoard& b, int inHand) {
    // Counts are checked before the total, since a hole at -1 and another with one seed extra
    // still add up to 64.
    for (const HalfBoard* half : {&a, &b})
        for (const HalfBoard::Count n : half->toScan())
            if (n < 0) return "a negative count";
    if (inHand < 0) return "a negative hand";
    if (a.total() + b.total() + inHand != kSeedsOnBoard)
        return "the board holds " + std::to_string(a.total() + b.total()) + " seeds and the hand " +
               std::to_string(inHand);
    return {};
}

} // namespace semailles::soak
