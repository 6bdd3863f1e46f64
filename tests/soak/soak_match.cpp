/*
 * Turns a match number into a full setup and plays that match with computer pickers on both sides.
 * setupOf splits the number into layout, mode, starter and pickers, and playMatch then loops over
 * pick, the step machine and the checks until a side loses or a fault is found. Both halves live
 * in one array indexed by Side, and one seeded generator serves every pick of the match. The first
 * fault ends the match, and its text goes back in the outcome.
 */
#include "soak_match.h"

#include "soak_checks.h"

#include "ai/pickers.h"
#include "board/end_of_game.h"
#include "board/live_move.h"
#include "board/rules.h"

#include <array>
#include <random>

namespace semailles::soak {
namespace {

using board::HalfBoard;
using board::HoleCoord;
using board::Layout;
using board::Side;

// setupOf indexes this table, so reordering or resizing it changes which match a given number
// stands for.
constexpr std::array<Layout, 10> kLayouts{
    Layout::Base,     Layout::L118,    Layout::L28,        Layout::General,    Layout::Griot,
    Layout::Marchand, Layout::BigBoss, Layout::Challenge1, Layout::Challenge3, Layout::Challenge4};
constexpr int kLayoutCount = static_cast<int>(kLayouts.size()) + 5; // and the five random ones
// Far above any finished match seen; a match still going then is taken as one that never ends.
constexpr int kMoveBound = 5000;

// One generator per match, so the same seed gives the same draws under the same standard library;
// the distribution's algorithm may differ between libraries.
class SeededDraw : public board::Draw {
  public:
    explicit SeededDraw(std::uint32_t seed) : rng_(seed) {}
    int range(int minInclusive, int maxExclusive) override {
        // An empty range gives its lower end without using up a random number; the distribution
        // below would be undefined for it. range(0, 6) gives 0 to 5.
        if (maxExclusive <= minInclusive) return minInclusive;
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(rng_);
    }

  private:
    std::mt19937 rng_;
};

// Asks the chosen opponent code for a hole, with mine as the half of the side to move. Only the
// hole is kept; the iteration count is dropped.
HoleCoord pick(Picker picker, const HalfBoard& mine, const HalfBoard& other, board::Mode mode,
               board::Draw& draw) {
    int iterations = 0;
    ai::PlayIaSetting setting;
    setting.mode = mode;
    switch (picker) {
    case Picker::TresFacile:
        return ai::playIaTresFacile(mine, draw).hole;
    case Picker::Facile:
        return ai::playIaFacile(mine, draw).hole;
    case Picker::Level4:
    case Picker::Level5:
        setting.niveauIa = picker == Picker::Level4 ? 4 : 5;
        return ai::playIa(mine, other, setting, draw, iterations).hole;
    case Picker::General:
        return ai::playIaDuGeneral(mine, other, mode, draw).hole;
    case Picker::Griot:
        return ai::playIaDuGriot(mine, other, mode, draw, iterations).hole;
    case Picker::Challenge4:
        setting.plan = board::Plan::Challenge4;
        return ai::playIa(mine, other, setting, draw, iterations).hole;
    case Picker::Makoko:
        return ai::playIaMakoko(mine, other, mode, draw, iterations).hole;
    }
    return {};
}

const char* pickerName(Picker picker) {
    // Must keep the order of Picker, whose value is the index. A missing name would leave a null
    // pointer at the end.
    constexpr std::array<const char*, kPickerCount> names{"TresFacile", "Facile", "Level4",     "Level5",
                                                          "General",    "Griot",  "Challenge4", "Makoko"};
    return names[static_cast<std::size_t>(picker)];
}

std::string holeText(HoleCoord hole) {
    return std::to_string(hole.row) + "," + std::to_string(hole.column);
}

} // namespace

// Reads the index as digits of mixed base, the layout changing fastest and the bot's picker
// slowest, so 15 * 2 * 2 * 8 * 8 = 3840 consecutive matches cover each combination once. Index 100
// gives layout digit 10 (random number 1), then 6: NdiriNaMo, then 3: Bot starts, then 1: humain
// Facile, bot TresFacile.
MatchSetup setupOf(std::uint64_t index) {
    MatchSetup s;
    std::uint64_t i = index;
    const int layout = static_cast<int>(i % kLayoutCount);
    i /= kLayoutCount;
    // Digits 0 to 9 pick from kLayouts, and 10 to 14 become random numbers 1 to 5.
    s.randomLayout = layout >= static_cast<int>(kLayouts.size());
    if (s.randomLayout)
        s.randomNumber = layout - static_cast<int>(kLayouts.size()) + 1;
    else
        s.layout = kLayouts[static_cast<std::size_t>(layout)];
    s.mode = i % 2 == 0 ? board::Mode::NdiriNaMo : board::Mode::Avion;
    i /= 2;
    s.first = i % 2 == 0 ? Side::Humain : Side::Bot;
    i /= 2;
    s.humain = static_cast<Picker>(i % kPickerCount);
    i /= kPickerCount;
    s.bot = static_cast<Picker>(i % kPickerCount);
    // Uses the whole index rather than what is left of i, so a combination that comes round again
    // after 3840 matches gets another seed. The cast keeps the low 32 bits.
    s.seed = static_cast<std::uint32_t>(index * 2654435761u + 1);
    return s;
}

// The number after "Layout" is the enum value, not the position in kLayouts.
std::string describe(const MatchSetup& s) {
    std::string layout = s.randomLayout ? "Random" + std::to_string(s.randomNumber)
                                        : "Layout" + std::to_string(static_cast<int>(s.layout));
    return layout + " " + (s.mode == board::Mode::Avion ? "Avion" : "NdiriNaMo") +
           " first=" + std::string(board::sideName(s.first)) + " humain=" + pickerName(s.humain) +
           " bot=" + pickerName(s.bot) + " seed=" + std::to_string(s.seed);
}

MatchOutcome playMatch(const MatchSetup& setup) {
    MatchOutcome outcome;
    SeededDraw draw(setup.seed);
    std::array<HalfBoard, 2> halves;
    for (Side side : {Side::Humain, Side::Bot})
        halves[static_cast<std::size_t>(side)] = setup.randomLayout ? board::randomLayout(setup.randomNumber)
                                                                    : board::fixedLayout(setup.layout, side);
    // Checked before any move, so that a bad starting layout is not blamed on the first one.
    if (std::string fault = boardFault(halves[0], halves[1]); !fault.empty()) {
        outcome.fault = "at the start, " + fault;
        return outcome;
    }

    // The sides take turns; the side whose turn it is must have a hole it may play (start()).
    Side mover = setup.first;
    // Counts only completed moves: a fault returns before the increment, and move numbers in fault
    // texts start at 0.
    for (; outcome.moves < kMoveBound; ++outcome.moves) {
        HalfBoard& mine = halves[static_cast<std::size_t>(mover)];
        HalfBoard& other = halves[static_cast<std::size_t>(board::other(mover))];
        const HoleCoord hole =
            pick(mover == Side::Humain ? setup.humain : setup.bot, mine, other, setup.mode, draw);
        const std::string where = "move " + std::to_string(outcome.moves) + " (" +
                                  std::string(board::sideName(mover)) + " " + holeText(hole) + ")";

        board::LiveMove live(mine, other, setup.mode);
        if (!live.start(hole)) {
            outcome.fault = where + ": the computer chose a hole it cannot play";
            return outcome;
        }
        while (!live.finished()) {
            const board::Step step = live.next();
            // Runs on over the whole match, so the step number in a fault text is not counted from
            // the start of the move.
            ++outcome.steps;
            // Seeds in hand lie on neither half, so they are passed along for the total to stay at
            // 64 in mid-move.
            if (std::string fault = boardFault(live.mover(), live.opponent(), inHandAfter(step));
                !fault.empty()) {
                outcome.fault = where + ", step " + std::to_string(outcome.steps) + " (kind " +
                                std::to_string(static_cast<int>(step.kind)) + "): " + fault;
                return outcome;
            }
        }
        // Replays the move on copies. mine and other must still hold the position before the move
        // here, which is why they take the new one only after the comparison.
        HalfBoard atOnceMine = mine;
        HalfBoard atOnceOther = other;
        const board::MoveResult atOnce = board::playMove(atOnceMine, atOnceOther, hole, setup.mode);
        // Both halves are compared as well as the result, since equal results could hide different
        // boards.
        if (!(atOnce == live.result()) || !(atOnceMine == live.mover()) ||
            !(atOnceOther == live.opponent())) {
            outcome.fault = where + ": the step machine and the whole-move rules disagree";
            return outcome;
        }
        mine = live.mover();
        other = live.opponent();

        const auto& humain = halves[static_cast<std::size_t>(Side::Humain)];
        const auto& bot = halves[static_cast<std::size_t>(Side::Bot)];
        if (auto loser = board::classicLoser(humain, bot)) {
            outcome.loser = *loser;
            // The return skips the loop's increment, so the last move is counted here; a match
            // decided by its first move reports 1.
            ++outcome.moves;
            return outcome;
        }
        mover = board::other(mover);
    }
    outcome.fault = "the match did not end within " + std::to_string(kMoveBound) + " moves";
    return outcome;
}

} // namespace semailles::soak
