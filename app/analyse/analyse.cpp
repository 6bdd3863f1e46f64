/*
 * Runs one command of the command-line tool: it reads the arguments, calls the search, the rules
 * or the engine, and prints the result as plain text. run hands match commands over untouched and
 * gives the rest to Arguments, which separates options from positional words. Each command then
 * checks its argument count, reads every argument and tests for an error once, before any board is
 * used. Arguments keeps the first error it meets, so the message concerns the earliest fault in
 * reading order. Results go to out, messages to err, and the return value is the exit status.
 */
#include "app/analyse/analyse.h"

#include "app/analyse/match_commands.h"

#include "ai/engine.h"
#include "ai/search.h"
#include "board/rules.h"
#include "board/simulate.h"

#include <array>
#include <charconv>
#include <iomanip>
#include <optional>
#include <string>
#include <vector>

namespace semailles::analyse {

namespace {

using board::HalfBoard;
using board::HoleCoord;
using board::Mode;

// Most of these limits are also written out by hand in kUsage, so a change to a depth, the default
// or the time limit must be made there too.
constexpr long long kMaxSeeds = 1'000'000;
constexpr int kMaxDepth = 10;
constexpr int kMaxEngineDepth = 30;
constexpr int kMaxEngineMs = 600'000;
constexpr int kDefaultEngineDepth = 10;

constexpr std::string_view kUsage =
    "usage: semailles-analyse COMMAND ...\n"
    "  search MEMBER DEPTH VARIANT SIDE MINE OTHER [--counter N]   prints VALUE ROW COLUMN\n"
    "  simulate MODEL VARIANT ROW COLUMN MOVER OPPONENT [--counter N]   prints MOVER OPPONENT COUNTER\n"
    "  play VARIANT ROW COLUMN MOVER OPPONENT                       prints MOVER OPPONENT\n"
    "  reply MODEL VARIANT MOVER OPPONENT [--counter N]             prints GAIN ROW COLUMN\n"
    "  best VARIANT MOVER OPPONENT [--depth N | --ms T]             the engine's move and the line it expects\n"
    "  draw BOTTOM TOP                                              draws the board\n"
    "  review FILE [--svg PICTURE]                                  the engine's review of a match file\n"
    "  check FILE                                                   reads a match file, prints it again\n"
    "  --version                                                    prints the version\n"
    "MEMBER: moromax, moromaxInverse or defenseDeFer. MODEL: IAnormale or IAduGeneral.\n"
    "VARIANT: Avion or NdiriNaMo. SIDE: bot (the searching side moves first) or humain.\n"
    "A grid is 16 comma-separated seed counts: row 0 columns 0 to 7, then row 1 columns 0 to 7,\n"
    "in that side's own coordinates (row 0 is the front row). DEPTH is 0 to 10.\n"
    "FILE is a match file, as the game's Matches screen exports one; --svg also writes the picture of the\n"
    "match, the engine's value move by move. best searches both sides in full (alpha-beta), the mover as\n"
    "humain, to depth N (1 to 30, default 10) or for T milliseconds (1 to 600000), whichever is given.\n"
    "Exit status: 0 done, 1 move refused (fewer than two seeds), 2 bad input.\n";



// The whole text must be one decimal number: "12a", "+3", " 3" and the empty text are refused, as
// is a value too large for long long. A minus sign is accepted, so callers check the lower limit
// themselves.
std::optional<long long> integer(std::string_view text) {
    long long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// Splits the words into options and positional ones, then converts the latter on request. It
// stores views, so the text behind args must outlive it. A converter that fails records the error
// and returns a harmless filler value, which must not be used: callers test error after reading.
class Arguments {
public:
    explicit Arguments(std::span<const std::string_view> args) {
        // Options may stand anywhere, even before the command. A word that is no known option
        // counts as positional, so a mistyped option shows up as a wrong argument count or an
        // unknown command.
        for (std::size_t i = 0; i < args.size(); ++i) {
            if (args[i] == "--depth" || args[i] == "--ms") {
                const bool depthGiven = args[i] == "--depth";
                const long long high = depthGiven ? kMaxEngineDepth : kMaxEngineMs;
                // A missing value and an unreadable one both end up as nullopt, and so share one
                // message.
                const auto n = i + 1 < args.size() ? integer(args[i + 1]) : std::nullopt;
                if (!n || *n < 1 || *n > high) {
                    fail(std::string(args[i]) + " needs a whole number from 1 to " + std::to_string(high));
                    return;
                }
                // One look has one kind of limit, so "--depth 4 --ms 500" is refused, and so is
                // the same option twice. --counter differs: when repeated, its last value holds.
                if (engineDepth || engineMs) {
                    fail("give --depth or --ms, once");
                    return;
                }
                (depthGiven ? engineDepth : engineMs) = static_cast<int>(*n);
                // Steps over the option's value, which would otherwise be taken as a positional
                // word.
                ++i;
            } else if (args[i] == "--counter") {
                if (i + 1 >= args.size()) {
                    fail("--counter needs a number");
                    return;
                }
                // i moves to the value before it is read, so args[i] in the message below is the
                // value and not the option.
                const auto n = integer(args[++i]);
                if (!n || *n < 0 || *n > 1'000'000'000) {
                    fail("--counter must be a whole number from 0 to 1000000000, not '" + std::string(args[i]) + "'");
                    return;
                }
                counter = static_cast<int>(*n);
            } else {
                positional.push_back(args[i]);
            }
        }
    }

    // Position 0 is the command itself, hence count + 1: search takes 6 arguments and needs 7
    // words. This must succeed before at is used on the arguments, because at does not check its
    // index.
    bool expect(std::size_t count, std::string_view command) {
        if (!error && positional.size() != count + 1)
            fail(std::string(command) + " takes " + std::to_string(count) + " arguments, got " +
                 std::to_string(positional.size() - 1));
        return !error;
    }

    std::string_view at(std::size_t i) const { return positional[i]; }
    bool empty() const { return positional.empty(); }

    // Names are matched exactly, capitals included. An unknown one yields NdiriNaMo only so that
    // reading can go on until the error is tested.
    Mode variant(std::size_t i) {
        if (at(i) == "Avion") return Mode::Avion;
        if (at(i) != "NdiriNaMo") fail("unknown variant '" + std::string(at(i)) + "' (Avion or NdiriNaMo)");
        return Mode::NdiriNaMo;
    }

    board::Model model(std::size_t i) {
        if (at(i) == "IAduGeneral") return board::Model::IAduGeneral;
        if (at(i) != "IAnormale") fail("unknown model '" + std::string(at(i)) + "' (IAnormale or IAduGeneral)");
        return board::Model::IAnormale;
    }

    // Both limits are inclusive. The range is checked on the 64-bit value before it is narrowed,
    // so a huge number cannot wrap round into the range.
    int number(std::size_t i, int low, int high, std::string_view what) {
        const auto n = integer(at(i));
        if (!n || *n < low || *n > high) {
            fail(std::string(what) + " must be a whole number from " + std::to_string(low) + " to " +
                 std::to_string(high) + ", not '" + std::string(at(i)) + "'");
            return low;
        }
        return static_cast<int>(*n);
    }

    // Takes two neighbouring words, the row and then the column: hole(3) reads positions 3 and 4,
    // and the grids that follow start at 5.
    HoleCoord hole(std::size_t rowAt) {
        const int row = number(rowAt, 0, 1, "ROW");
        const int column = number(rowAt + 1, 0, 7, "COLUMN");
        return {row, column};
    }

    // Reads a grid in scan order, the form text writes, so a printed grid can be passed back as an
    // argument. On failure an empty grid is returned along with the error.
    HalfBoard grid(std::size_t i, std::string_view what) {
        std::array<HalfBoard::Count, board::kHoles> counts{};
        std::string_view text = at(i);
        std::size_t fields = 0;
        for (;;) {
            const std::size_t comma = text.find(',');
            // Without a further comma the position is npos, and substr then takes all that remains
            // as the last field. An empty field, as in "1,,2", is not a number and is refused.
            const std::string_view field = text.substr(0, comma);
            const auto n = integer(field);
            // Fields past the sixteenth are counted but not read, so the message can give the full
            // number without writing beyond counts. Sixteen counts with a trailing comma are
            // reported as 17.
            if (fields < board::kHoles) {
                if (!n || *n < 0 || *n > kMaxSeeds) {
                    fail(std::string(what) + ": '" + std::string(field) + "' is not a seed count (0 to " +
                         std::to_string(kMaxSeeds) + ")");
                    return {};
                }
                counts[fields] = static_cast<HalfBoard::Count>(*n);
            }
            ++fields;
            if (comma == std::string_view::npos) break;
            text.remove_prefix(comma + 1);
        }
        if (fields != board::kHoles) {
            fail(std::string(what) + " has " + std::to_string(fields) + " counts; a grid has 16");
            return {};
        }
        return HalfBoard::fromScan(counts);
    }

    // Both grids together must stay small enough for the counts and values to be exact.
    void checkTotal(const HalfBoard& a, const HalfBoard& b) {
        // The limit on each count is not enough: 16 holes of 1,000,000 would make 16,000,000 in
        // one grid. The sum is taken in 64 bits.
        if (!error && static_cast<long long>(a.total()) + b.total() > kMaxSeeds)
            fail("the two grids hold more than " + std::to_string(kMaxSeeds) + " seeds");
    }

    void fail(std::string message) {
        // Later failures are ignored, since they may merely follow from the filler value returned
        // after the first.
        if (!error) error = std::move(message);
    }

    std::vector<std::string_view> positional;
    int counter = 0;
    std::optional<int> engineDepth;
    std::optional<int> engineMs;
    std::optional<std::string> error;
};

// Every number writes at least one digit, so an empty out marks the first field, the one with no
// comma before it.
std::string text(const HalfBoard& grid) {
    std::string out;
    for (const HalfBoard::Count n : grid.toScan()) {
        if (!out.empty()) out += ',';
        out += std::to_string(n);
    }
    return out;
}

// Shows the players facing each other: the two front rows meet at the dividing line, and the top
// grid is turned round, so bottom column 0 lies under top column 7.
void draw(std::ostream& out, const HalfBoard& bottom, const HalfBoard& top) {
    auto row = [&](const char* label, const HalfBoard& grid, int r, bool mirrored) {
        out << label;
        // setw applies to the next output only and is set again for each count. It is a minimum
        // width, so counts of more than four digits push the columns out of line.
        for (int x = 0; x < board::kColumns; ++x)
            out << std::setw(4) << grid.at(r, mirrored ? board::kColumns - 1 - x : x);
        out << '\n';
    };
    out << "top    columns  7   6   5   4   3   2   1   0   total " << top.total() << '\n';
    row("top    row 1  ", top, 1, true);
    row("top    row 0  ", top, 0, true);
    out << "               --------------------------------\n";
    row("bottom row 0  ", bottom, 0, false);
    row("bottom row 1  ", bottom, 1, false);
    out << "bottom columns  0   1   2   3   4   5   6   7   total " << bottom.total() << '\n';
    out << "each side sows its front row towards column 0, then its back row towards column 7\n";
}

std::string holeText(HoleCoord hole) {
    // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on "literal" + std::string.
    std::string text = "(";
    text += std::to_string(hole.row);
    text += ", ";
    text += std::to_string(hole.column);
    text += ")";
    return text;
}

// The engine's move as search prints one, then how deep it looked, the line it expects and every hole.
void printBest(std::ostream& out, const ai::EngineAnalysis& analysis) {
    // Depth 0 means that the mover had no playable hole; best would then be no real choice, so it
    // is not printed.
    if (analysis.depth == 0) {
        out << "no playable hole\n";
        return;
    }
    out << analysis.value << ' ' << analysis.best.row << ' ' << analysis.best.column << '\n';
    out << "depth " << analysis.depth << ", " << analysis.nodes << " positions\n";
    out << "line:";
    // Humain is the mover because run passes the mover's grid in that place. Another caller would
    // have to do the same for these labels to be right.
    for (const board::NamedHole& move : analysis.line)
        out << ' ' << (move.side == board::Side::Humain ? "mover " : "opponent ") << holeText(move.hole);
    out << '\n' << "holes:";
    for (const ai::HoleValue& hv : analysis.holes) out << ' ' << holeText(hv.hole) << ' ' << hv.value;
    out << '\n';
    // The value is the mover's, so its sign tells who wins. The threshold lies at half of
    // kEngineWin because the gains along the line are mixed in: 10003 less 12 seeds is 9991, still
    // decided.
    if (analysis.value >= ai::kEngineDecided) out << "the mover forces a win\n";
    if (analysis.value <= -ai::kEngineDecided) out << "the opponent forces a win\n";
}

// Returns the status for bad input, so that a caller can report and leave in one statement.
int bad(std::ostream& err, const std::string& message) {
    err << "semailles-analyse: " << message << "\nTry 'semailles-analyse --help'.\n";
    return 2;
}

} // namespace

int run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    if (args.empty()) return bad(err, "no command");
    if (args[0] == "--help" || args[0] == "help") {
        out << kUsage;
        return 0;
    }
    // Handed over before Arguments sees the words, because these commands read their own options,
    // which would be counted as positional here.
    if (isMatchCommand(args[0])) return runMatchCommand(args, out, err);
    Arguments a(args);
    if (a.error) return bad(err, *a.error);
    if (a.empty()) return bad(err, "no command");  // only "--counter N" was given
    const std::string_view command = a.at(0);
    // Refused rather than ignored, so that nobody believes a limit was applied to another command.
    if (command != "best" && (a.engineDepth || a.engineMs)) return bad(err, "--depth and --ms are for best");

    if (command == "search") {
        if (!a.expect(6, command)) return bad(err, *a.error);
        const std::string_view member = a.at(1);
        // An unknown member only records the error here. The return after the grids are read keeps
        // it from falling into the defenseDeFer branch below.
        if (member != "moromax" && member != "moromaxInverse" && member != "defenseDeFer")
            a.fail("unknown search '" + std::string(member) + "' (moromax, moromaxInverse or defenseDeFer)");
        const int depth = a.number(2, 0, kMaxDepth, "DEPTH");
        const Mode mode = a.variant(3);
        const auto side = board::parseSide(a.at(4));
        if (!side) a.fail("SIDE must be bot or humain, not '" + std::string(a.at(4)) + "'");
        const HalfBoard mine = a.grid(5, "MINE");
        const HalfBoard other = a.grid(6, "OTHER");
        a.checkTotal(mine, other);
        if (a.error) return bad(err, *a.error);
        // A copy, because the searches change the counter through a reference. The changed count
        // is not printed, and defenseDeFer takes no counter at all, so --counter has no effect on
        // it.
        int counter = a.counter;
        ai::SearchResult r;
        if (member == "moromax")
            r = ai::moromax(mine, other, depth, *side, mode, counter);
        else if (member == "moromaxInverse")
            r = ai::moromaxInverse(mine, other, depth, *side, mode, counter);
        else
            r = ai::defenseDeFer(mine, other, depth, *side, mode);
        out << r.value << ' ' << r.row << ' ' << r.column << '\n';
        return 0;
    }
    if (command == "simulate") {
        if (!a.expect(6, command)) return bad(err, *a.error);
        const board::Model model = a.model(1);
        const Mode mode = a.variant(2);
        const HoleCoord hole = a.hole(3);
        HalfBoard mover = a.grid(5, "MOVER");
        HalfBoard opponent = a.grid(6, "OPPONENT");
        a.checkTotal(mover, opponent);
        if (a.error) return bad(err, *a.error);
        int counter = a.counter;
        // Plays the move on mover and opponent in place and moves the counter on, so what is
        // printed next is the state after the move.
        board::simulate(model, mover, opponent, hole, mode, counter);
        out << text(mover) << ' ' << text(opponent) << ' ' << counter << '\n';
        return 0;
    }
    if (command == "play") {
        if (!a.expect(5, command)) return bad(err, *a.error);
        const Mode mode = a.variant(1);
        const HoleCoord hole = a.hole(2);
        HalfBoard mover = a.grid(4, "MOVER");
        HalfBoard opponent = a.grid(5, "OPPONENT");
        a.checkTotal(mover, opponent);
        if (a.error) return bad(err, *a.error);
        const board::MoveResult r = board::playMove(mover, opponent, hole, mode);
        // A refusal is an answer about the position and not a malformed command, hence status 1
        // rather than 2. Nothing is written to out in that case.
        if (!r.played) {
            err << "semailles-analyse: hole (" << hole.row << ", " << hole.column << ") holds " << mover[hole]
                << " seed(s); a hole needs at least two to be played\n";
            return 1;
        }
        // Only a warning: the grids reached when the move was stopped are still printed, and the
        // status stays 0. A script has to watch err to notice it.
        if (r.endless)
            err << "semailles-analyse: the relays go round for ever without a capture; the move was stopped after "
                << board::kRelayBound << " of them\n";
        out << text(mover) << ' ' << text(opponent) << '\n';
        return 0;
    }
    if (command == "reply") {
        if (!a.expect(4, command)) return bad(err, *a.error);
        const board::Model model = a.model(1);
        const Mode mode = a.variant(2);
        const HalfBoard mover = a.grid(3, "MOVER");
        const HalfBoard opponent = a.grid(4, "OPPONENT");
        a.checkTotal(mover, opponent);
        if (a.error) return bad(err, *a.error);
        int counter = a.counter;
        // Every playable hole is tried with the same running counter, so the starting value given
        // by --counter can affect the gains.
        const ai::SearchResult r = ai::jouerTousLesToursPossibles(mover, opponent, mode, model, counter);
        out << r.value << ' ' << r.row << ' ' << r.column << '\n';
        return 0;
    }
    if (command == "best") {
        if (!a.expect(3, command)) return bad(err, *a.error);
        const Mode mode = a.variant(1);
        const HalfBoard mover = a.grid(2, "MOVER");
        const HalfBoard opponent = a.grid(3, "OPPONENT");
        a.checkTotal(mover, opponent);
        if (a.error) return bad(err, *a.error);
        // Without options the search goes to depth 10 with no other limit. --depth changes that
        // depth alone, while --ms 500 allows up to depth 30 and stops after about 500
        // milliseconds, keeping the deepest search it finished.
        ai::EngineBudget budget{kDefaultEngineDepth, 0, {}};
        if (a.engineDepth) budget.depth = *a.engineDepth;
        if (a.engineMs) budget = {kMaxEngineDepth, 0, std::chrono::milliseconds(*a.engineMs)};
        // The mover's grid goes first because boards are indexed by side and Humain is 0. Swapping
        // the two would analyse the opponent's move instead.
        printBest(out, ai::Engine(mode, ai::EndRule::Classic).analyse({mover, opponent}, board::Side::Humain, budget));
        return 0;
    }
    if (command == "draw") {
        if (!a.expect(2, command)) return bad(err, *a.error);
        const HalfBoard bottom = a.grid(1, "BOTTOM");
        const HalfBoard top = a.grid(2, "TOP");
        // The sum of the grids is not checked, as nothing is played or searched from them; the
        // limit on each count still applies.
        if (a.error) return bad(err, *a.error);
        draw(out, bottom, top);
        return 0;
    }
    // Reached only when no option was faulty, since those errors are reported first. The number of
    // arguments is not checked for an unknown command.
    return bad(err, "unknown command '" + std::string(command) + "'");
}

} // namespace semailles::analyse
