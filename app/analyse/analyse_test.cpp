/*
 * Runs the analysis executable through a shell and compares its exit status, stdout and stderr
 * with fixed text, or with what the search and engine library returns for the same position.
 * analyse() runs one command line and packs the three results into an Outcome; matchFile() first
 * puts a match on disk for the commands that read one. A board travels as 16 comma-separated
 * counts, row 0 and then row 1, so hole (row, column) is entry row * 8 + column. In the simulate
 * and play commands the mover's board comes before the opponent's.
 */
#include "ai/engine.h"
#include "ai/search.h"
#include "board/layouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Outcome {
    // Exit status of the command, or -1 when it could not be started or did not exit normally,
    // which no expected status (0, 1 or 2) can match.
    int status;
    std::string out;
    std::string err;
};

// Runs the installed-to-be executable with fixed, shell-safe arguments.
Outcome analyse(const std::string& arguments) {
    // ctest runs the tests of this file in parallel processes: one file each.
    const std::string errPath = ::testing::TempDir() + "analyse_stderr_" + std::to_string(getpid()) + ".txt";
    // popen hands back stdout alone, so stderr goes through a file. The shell empties that file on
    // each run, so a message from an earlier call in the same test does not show up in a later
    // one.
    const std::string command = std::string(SEMAILLES_ANALYSE_PATH) + " " + arguments + " 2>" + errPath;
    FILE* pipe = popen(command.c_str(), "r");
    Outcome o{-1, {}, {}};
    if (!pipe) return o;
    // Read to the end before pclose: a command still writing into a closed pipe would fail, and
    // its status would no longer be its own.
    char buffer[512];
    while (const std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) o.out.append(buffer, n);
    const int raw = pclose(pipe);
    // pclose gives a wait status, not the exit code: the code has to be taken out of it, and it is
    // there only after a normal exit.
    o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream err(errPath);
    std::stringstream text;
    text << err.rdbuf();
    o.err = text.str();
    return o;
}

// One side's 16 counts, 15 seeds in row 0 and 17 in row 1. It has to spell the same board as
// fixedLayout(Layout::Base, ...), since the tests give the layout to the library and this text to
// the tool.
const std::string kBase = "3,0,3,3,0,3,3,0,1,0,1,4,4,0,4,3";

TEST(AnalyseTool, SearchMatchesTheLibrary) {
    using namespace semailles;
    // Both sides get the same counts, each seen from its own side. The counter starts at 0 here
    // because the command below is run without --counter.
    const auto base = board::fixedLayout(board::Layout::Base, board::Side::Bot);
    int counter = 0;
    const ai::SearchResult r = ai::moromax(base, base, 4, board::Side::Bot, board::Mode::NdiriNaMo, counter);
    const Outcome o = analyse("search moromax 4 NdiriNaMo bot " + kBase + " " + kBase);
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, std::to_string(r.value) + " " + std::to_string(r.row) + " " + std::to_string(r.column) + "\n");
    EXPECT_EQ(analyse("search moromaxInverse 0 Avion bot " + kBase + " " + kBase).out, "0 1 0\n");
    EXPECT_EQ(analyse("search defenseDeFer 2 Avion humain " + kBase + " " + kBase + " --counter 7").status, 0);
}

TEST(AnalyseTool, SimulateShowsTheChainedCaptureAndTheCounter) {
    // NdiriNaMo, (0, 3) with 2: three captures in a chain.
    const std::string mover = "1,1,0,2,0,0,0,0,0,0,0,0,0,0,0,0";
    const std::string opponent = "0,0,0,0,0,2,1,1,0,0,0,0,0,1,1,1";
    // The mover starts with 4 seeds and the opponent with 7. All 7 change sides, so the mover ends
    // with 11 and the opponent with none; the last number is the counter, still 0.
    EXPECT_EQ(analyse("simulate IAnormale NdiriNaMo 0 3 " + mover + " " + opponent).out,
              "3,4,0,2,0,0,0,0,1,0,1,0,0,0,0,0 0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0 0\n");
    // The same move under play ends differently: 9 seeds for the mover and 2 left to the opponent,
    // again 11 in all, and no counter is printed.
    EXPECT_EQ(analyse("play NdiriNaMo 0 3 " + mover + " " + opponent).out,
              "2,0,3,2,0,0,0,0,1,0,1,0,0,0,0,0 0,0,0,0,0,0,0,1,0,0,0,0,0,0,0,1\n");
    // A refused relay: the counter was already at 50.
    const std::string relay = "0,0,0,0,0,0,0,0,0,0,0,0,0,2,0,3";
    // Hole (1, 5) is entry 13 and holds 2: one seed goes to (1, 6), the other to (1, 7), which
    // grows from 3 to 4. Sowing stops there with the 4 left in place, and the counter goes from 50
    // to 51.
    EXPECT_EQ(analyse("simulate IAnormale Avion 1 5 " + relay + " " + kBase + " --counter 50").out,
              "0,0,0,0,0,0,0,0,0,0,0,0,0,0,1,4 " + kBase + " 51\n");
}

TEST(AnalyseTool, ReplyAndDraw) {
    // The output is value, row, column: the move is (1, 4), entry 12 of the first board, which
    // holds 2 seeds.
    EXPECT_EQ(analyse("reply IAnormale Avion 0,1,0,2,0,0,0,0,0,0,0,0,2,0,0,0 0,0,0,0,0,0,3,0,0,0,0,0,0,0,2,0").out,
              "5 1 4\n");
    const Outcome drawn = analyse("draw " + kBase + " " + kBase);
    EXPECT_EQ(drawn.status, 0);
    // The bottom side is drawn in column order and the top side mirrored, as the two players face
    // each other: 3 0 3 3 0 3 3 0 becomes 0 3 3 0 3 3 0 3.
    EXPECT_NE(drawn.out.find("bottom row 0     3   0   3   3   0   3   3   0"), std::string::npos) << drawn.out;
    EXPECT_NE(drawn.out.find("top    row 0     0   3   3   0   3   3   0   3"), std::string::npos) << drawn.out;
    EXPECT_EQ(analyse("--help").status, 0);
}

TEST(AnalyseTool, BadInputExitsTwoWithAMessage) {
    // Among the refusals: boards of 15 and 17 counts, a negative count, a letter for a count, row
    // 2 when rows are 0 and 1, depths 11 and 0, an option without its value, --depth together with
    // --ms, and --depth given to search, which takes its depth as an argument.
    const char* cases[] = {
        "",
        "search moromax 4 NdiriNaMo bot 3,0,3,3,0,3,3,0,1,0,1,4,4,0,4 3,0,3,3,0,3,3,0,1,0,1,4,4,0,4,3",
        "play Avion 0 3 3,0,3,-3,0,3,3,0,1,0,1,4,4,0,4,3 3,0,3,3,0,3,3,0,1,0,1,4,4,0,4,3",
        "play Avion2 0 3 3,0,3,3,0,3,3,0,1,0,1,4,4,0,4,3 3,0,3,3,0,3,3,0,1,0,1,4,4,0,4,3",
        "play Avion 2 3 3,0,3,3,0,3,3,0,1,0,1,4,4,0,4,3 3,0,3,3,0,3,3,0,1,0,1,4,4,0,4,3",
        "search minimax 4 Avion bot 3,0,3,3,0,3,3,0,1,0,1,4,4,0,4,3 3,0,3,3,0,3,3,0,1,0,1,4,4,0,4,3",
        "search moromax 4 Avion both 3,0,3,3,0,3,3,0,1,0,1,4,4,0,4,3 3,0,3,3,0,3,3,0,1,0,1,4,4,0,4,3",
        "search moromax 11 Avion bot 3,0,3,3,0,3,3,0,1,0,1,4,4,0,4,3 3,0,3,3,0,3,3,0,1,0,1,4,4,0,4,3",
        "reply IAnormale Avion 3,0,3,3,0,3,3,0,1,0,1,4,4,0,4,3 3,0,3,3,0,3,3,0,1,0,1,4,4,0,4,3 --counter",
        "reply IAnormale Avion 3,0,3,3,0,3,3,0,1,0,1,4,4,0,4,3,,",
        "simulate IAnormale Avion 0 3 3,0,3,3,0,3,3,0,1,0,1,4,4,0,4,x 3,0,3,3,0,3,3,0,1,0,1,4,4,0,4,3",
        "simulate IAnormale Avion 0 3 3,0,3,3,0,3,3,0,1,0,1,4,4,0,4,3,1 3,0,3,3,0,3,3,0,1,0,1,4,4,0,4,3",
        "frobnicate",
        "--counter 0",
        "best Avion 3,0,3,3,0,3,3,0,1,0,1,4,4,0,4,3 3,0,3,3,0,3,3,0,1,0,1,4,4,0,4,3 --depth 0",
        "best Avion 3,0,3,3,0,3,3,0,1,0,1,4,4,0,4,3 3,0,3,3,0,3,3,0,1,0,1,4,4,0,4,3 --depth 4 --ms 10",
        "best Avion 3,0,3,3,0,3,3,0,1,0,1,4,4,0,4,3 3,0,3,3,0,3,3,0,1,0,1,4,4,0,4,3 --ms",
        "best Avion 3,0,3,3,0,3,3,0,1,0,1,4,4,0,4,3",
        "search moromax 4 Avion bot 3,0,3,3,0,3,3,0,1,0,1,4,4,0,4,3 3,0,3,3,0,3,3,0,1,0,1,4,4,0,4,3 --depth 3",
    };
    for (const char* args : cases) {
        const Outcome o = analyse(args);
        EXPECT_EQ(o.status, 2) << args;
        // A refused command leaves stdout empty, so whoever reads the output cannot take part of a
        // message for a result.
        EXPECT_TRUE(o.out.empty()) << args;
        EXPECT_NE(o.err.find("semailles-analyse: "), std::string::npos) << args;
    }
    // The status is the same for every refusal, so the text is what shows that the right cause was
    // found.
    EXPECT_NE(analyse("play NdiriNaMo 0 3 1,2 " + kBase).err.find("has 2 counts"), std::string::npos);
    EXPECT_NE(analyse("play Avion9 0 3 " + kBase + " " + kBase).err.find("unknown variant"), std::string::npos);
}

TEST(AnalyseTool, BestPrintsTheEnginesMoveAndTheLineItExpects) {
    using namespace semailles;
    const auto base = board::fixedLayout(board::Layout::Base, board::Side::Bot);
    // Limits of depth 4, matching --depth 4 below; the human side is the one to move.
    const ai::EngineAnalysis engine =
        ai::Engine(board::Mode::Avion, ai::EndRule::Classic).analyse({base, base}, board::Side::Humain, {4, 0, {}});
    const Outcome o = analyse("best Avion " + kBase + " " + kBase + " --depth 4");
    EXPECT_EQ(o.status, 0) << o.err;
    // rfind from position 0 can match at the start alone, so this is a prefix test: value, row and
    // column on the first line, then the depth. What follows on the second line is left unchecked.
    EXPECT_EQ(o.out.rfind(std::to_string(engine.value) + " " + std::to_string(engine.best.row) + " " +
                              std::to_string(engine.best.column) + "\ndepth 4, ",
                          0),
              0u)
        << o.out;
    const std::size_t line = o.out.find("\nline: mover (");
    ASSERT_NE(line, std::string::npos) << o.out;
    // Cuts out the one line, without the newline that find matched in front of it. Each move in it
    // opens one parenthesis, so a depth of 4 gives 4 of them.
    const std::string lineText = o.out.substr(line + 1, o.out.find('\n', line + 1) - line - 1);
    EXPECT_EQ(std::count(lineText.begin(), lineText.end(), '('), 4) << lineText;
    EXPECT_NE(o.out.find("\nholes: (0, 0) "), std::string::npos) << o.out;
    // How far 50 ms of search gets can differ between runs, so the status alone is compared.
    EXPECT_EQ(analyse("best NdiriNaMo " + kBase + " " + kBase + " --ms 50").status, 0);
}

TEST(AnalyseTool, RefusedMoveExitsOne) {
    // Hole (0, 1) of kBase is empty, so the input is well formed but the move is refused: status
    // 1, not 2.
    const Outcome o = analyse("play Avion 0 1 " + kBase + " " + kBase);
    EXPECT_EQ(o.status, 1);
    EXPECT_TRUE(o.out.empty());
    EXPECT_NE(o.err.find("at least two"), std::string::npos);
}

// A match file written to a temporary file, one per process (ctest runs these tests in parallel).
std::string matchFile(const std::string& name, const std::string& text) {
    // The name separates files within one test process, the process id those of processes running
    // at the same time.
    const std::string path = ::testing::TempDir() + name + "_" + std::to_string(getpid()) + ".txt";
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before a command opens the file.
    std::ofstream(path) << text;
    return path;
}

const std::string kMatch = "[Variant \"Avion\"]\n"
                           "[Humain \"Ama\"]\n"
                           "[StartHumain \"0,1,0,2,0,0,0,0,0,0,0,0,0,2,0,0\"]\n"
                           "[StartBot \"0,0,0,0,0,0,3,0,4,0,0,0,0,0,2,0\"]\n"
                           "1. TrouH15 TrouIA06\n"
                           "2. TrouH03\n";

TEST(AnalyseTool, ReviewPrintsOneLineAMoveAndEachSidesAccuracy) {
    const std::string file = matchFile("review", kMatch);
    const Outcome o = analyse("review " + file);
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.out.find("humain (Ama): accuracy 50% (1 of 2 moves"), std::string::npos) << o.out;
    // Moves are numbered across both sides: the human's two moves are 1 and 3. The first differs
    // from the engine's choice and the second equals it, hence 1 of 2 and 50%.
    EXPECT_NE(o.out.find("  1. humain TrouH15  engine TrouH03  misses a forced win  ?\n"),
              std::string::npos)
        << o.out;
    EXPECT_NE(o.out.find("  3. humain TrouH03  engine TrouH03  best\n"), std::string::npos)
        << o.out;
    std::remove(file.c_str());
}

TEST(AnalyseTool, ReviewWritesThePictureOfTheMatch) {
    const std::string file = matchFile("review_svg", kMatch);
    const std::string picture = ::testing::TempDir() + "review_" + std::to_string(getpid()) + ".svg";
    const Outcome o = analyse("review " + file + " --svg " + picture);
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.out.find("engine: full-width alpha-beta"), std::string::npos) << o.out;
    std::ifstream svg(picture);
    std::stringstream text;
    text << svg.rdbuf();
    EXPECT_NE(text.str().find("<polyline"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("<title>move 1: humain TrouH15"), std::string::npos) << text.str();
    // A picture that cannot be written and an unknown option both count as bad input, even though
    // the match file itself is good.
    EXPECT_EQ(analyse("review " + file + " --svg /nonexistent/dir/x.svg").status, 2);
    EXPECT_EQ(analyse("review " + file + " --png x").status, 2);
    std::remove(file.c_str());
    std::remove(picture.c_str());
}

TEST(AnalyseTool, CheckWritesTheFileAgainOrSaysWhereItIsWrong) {
    const std::string good = matchFile("check", kMatch);
    const Outcome o = analyse("check " + good);
    EXPECT_EQ(o.status, 0) << o.err;
    // kMatch has no Format tag, so finding one shows that the file was written anew from the
    // record and not copied through.
    EXPECT_NE(o.out.find("[Format \"1\"]\n"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("\n1. TrouH15 TrouIA06\n2. TrouH03\n"), std::string::npos) << o.out;
    const std::string bad = matchFile("check_bad", kMatch + "TrouIA06\n");
    const Outcome refused = analyse("check " + bad);
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find(bad + ":7: TrouIA06 holds 0 seed(s)"), std::string::npos) << refused.err;
    EXPECT_NE(analyse("review /nonexistent/match.txt").err.find("cannot open the file"), std::string::npos);
    EXPECT_EQ(analyse("review").status, 2);
    std::remove(good.c_str());
    std::remove(bad.c_str());
}

} // namespace
