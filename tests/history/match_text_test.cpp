/*
 * Checks that a match written as text reads back as the same record, and that faulty texts are
 * refused with a useful error. The round-trip tests change the record from sampleMatch(), pass it
 * through writeMatchText and readMatchText and compare the two; literal texts cover what a person
 * or another program may have written. The reader plays the moves again from the start grids, so a
 * test that changes the moves must also recompute the final seed counts. A refusal is a result
 * without a record, whose error holds a line, a problem and a reason.
 */
#include "case_name.h"
#include "history/match_text.h"
#include "sample_matches.h"

#include <gtest/gtest.h>

namespace semailles::history {
namespace {

using testing::sampleMatch;

// The sample's first name holds double quotes, so this round trip also covers the escaping of tag
// values.
TEST(MatchText, WhatIsWrittenReadsBackTheSame) {
    const MatchRecord record = sampleMatch();
    const std::string text = writeMatchText(record);
    const MatchTextRead read = readMatchText(text);
    // An assertion and not an expectation: the next line dereferences the record, which a failed
    // read does not have.
    ASSERT_TRUE(read.record) << read.error.line << ": " << read.error.reason;
    EXPECT_EQ(*read.record, record);
    // Quotes inside a value are written as \", since a bare one would close the value early.
    EXPECT_NE(text.find("[Humain \"Ama \\\"la rapide\\\"\"]"), std::string::npos) << text;
    // The line break in front proves that the move number opens its line, and the one behind that
    // a line holds one pair of moves, humain's and then the bot's.
    EXPECT_NE(text.find("\n1. TrouH00 TrouIA00\n"), std::string::npos) << text;
}

// A map match names no layout (its start grids are the map's random ones); a file an editor began with a
// UTF-8 byte-order mark reads as without it.
TEST(MatchText, AMapMatchNamesNoLayoutAndAByteOrderMarkIsSkipped) {
    MatchRecord record = sampleMatch();
    record.kind = MatchKind::Map;
    // The text carries no layout, so the reader has to fill in the plan by itself; the comparison
    // at the end needs this same value in the record.
    record.plan = board::Plan::Base;
    const std::string text = writeMatchText(record);
    EXPECT_EQ(text.find("[Layout"), std::string::npos) << text;
    const MatchTextRead read = readMatchText("\xEF\xBB\xBF" + text);
    ASSERT_TRUE(read.record) << read.error.line << ": " << read.error.reason;
    EXPECT_EQ(*read.record, record);
}

// The sample plays up to ten moves in turn. With ten, dropping the last leaves nine, and the fifth
// numbered line then holds humain's move alone.
TEST(MatchText, AnOddNumberOfMovesAndAnUnfinishedMatchReadBack) {
    MatchRecord record = sampleMatch();
    record.moves.pop_back();
    record.winner.reset();
    record.first = board::Side::Humain;
    // The sample's totals belong to the board after its last move. With that move gone they may no
    // longer fit, and the reader refuses seeds that the moves do not leave, so they are counted
    // again on the shortened match. Index 0 is humain, 1 the bot.
    const Position end = replayMoves(record.start, record.moves, record.variant).positions.back();
    record.seeds = {end[0].total(), end[1].total()};
    const MatchTextRead read = readMatchText(writeMatchText(record));
    ASSERT_TRUE(read.record) << read.error.reason;
    EXPECT_EQ(*read.record, record);
}

// Four moves, the half-boards swapped, four more: each side plays its first playable hole.
TEST(MatchText, ABoardSwapReadsBackAndIsPlayedAgain) {
    MatchRecord record = testing::sampleMatch();
    record.moves.clear();
    record.swappedAfter = 4;
    Position position = record.start;
    for (std::size_t i = 0; i < 8; ++i) {
        const board::Side side = i % 2 == 0 ? board::Side::Humain : board::Side::Bot;
        for (int s = 0; s < board::kHoles; ++s) {
            const board::HoleCoord hole = board::holeAtScan(s);
            if (board::isPlayable(position[sideIndex(side)], hole)) {
                record.moves.push_back({side, hole});
                break;
            }
        }
        // Replays the whole list from the start with the swap passed in, so that the next hole is
        // chosen on the half-boards as they stand at that point of the match.
        position =
            replayMoves(record.start, record.moves, record.variant, record.swappedAfter).positions.back();
    }
    record.seeds = {position[0].total(), position[1].total()};
    const std::string text = writeMatchText(record);
    EXPECT_NE(text.find("[Swap \"4\"]\n"), std::string::npos) << text;
    const MatchTextRead read = readMatchText(text);
    ASSERT_TRUE(read.record) << read.error.line << ": " << read.error.reason;
    EXPECT_EQ(*read.record, record);
    // Same moves and same final seeds, with the swap alone taken out: a reader that did not play
    // the moves again would accept this text.
    MatchRecord unswapped = record;
    unswapped.swappedAfter.reset();
    EXPECT_FALSE(readMatchText(writeMatchText(unswapped)).record); // its moves need the swap
}

// A tag takes one line, so a raw line break in a name would cut it in two. The writer puts a space
// instead, which means such a name does not come back as it was: "two\nlines" returns as "two
// lines".
TEST(MatchText, NamesWithLineBreaksAreWrittenOnOneLine) {
    MatchRecord record = sampleMatch();
    record.names[1] = "two\nlines";
    const MatchTextRead read = readMatchText(writeMatchText(record));
    ASSERT_TRUE(read.record) << read.error.reason;
    EXPECT_EQ(read.record->names[1], "two lines");
}

// A later version of the format: tags this one does not know, annotations and comments between moves, and
// a move number written against its move.
TEST(MatchText, AFileOfALaterFormatReads) {
    const std::string text = "; exported by a later version\n"
                             "[Format \"3\"]\n"
                             "[Variant \"Avion\"]\n"
                             "[Clock \"5+3\"]\n"
                             "[StartHumain \"2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2\"]\n"
                             "[StartBot \"2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2\"] ; both full\n"
                             "\r\n"
                             "1.TrouH10 {3.2s} TrouIA11 ; quick\n";
    // The text gives no Kind, First, Result or Seeds tag, so the expectations below also fix what
    // a reader does without them: a classic match, begun by humain, with no winner and with seeds
    // counted from the replayed moves.
    const MatchTextRead read = readMatchText(text);
    ASSERT_TRUE(read.record) << read.error.line << ": " << read.error.reason;
    EXPECT_EQ(read.record->variant, board::Mode::Avion);
    EXPECT_EQ(read.record->kind, MatchKind::Classic);
    // Neither "1.", the annotation in braces nor the comment after the semicolon may count as a
    // move.
    EXPECT_EQ(read.record->moves.size(), 2u);
    EXPECT_EQ(read.record->first, board::Side::Humain);
    EXPECT_FALSE(read.record->winner);
    // Sixteen holes of two seeds on two sides make 64. A capture moves seeds from one side to the
    // other, so the sum holds whatever the two moves take.
    EXPECT_EQ(read.record->seeds[0] + read.record->seeds[1], 64);
}

// One text to refuse and the error expected for it.
struct BadFile {
    // Also the source of the test's name through caseName. Names must be unique within the suite,
    // so two cases may not differ in punctuation alone.
    const char* what;
    // A std::string because the binary case holds a zero byte, at which a plain C string would
    // end.
    std::string text;
    // Counted from 1; 0 when the fault belongs to the whole text, such as a missing tag or an
    // excessive size.
    int line;
    MatchTextProblem problem;
    const char* reason; // a part of the reason given
};

// The tags a text cannot do without, on three lines. Another line here would shift the line
// numbers expected by the cases that use it. Each side holds 16 x 2 = 32 seeds, hence the 32-32
// expected when the Seeds tag disagrees.
constexpr const char* kHead = "[Variant \"NdiriNaMo\"]\n"
                              "[StartHumain \"2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2\"]\n"
                              "[StartBot \"2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2\"]\n";

std::string withHead(const std::string& rest) {
    return kHead + rest;
}

class MatchTextRefuses : public ::testing::TestWithParam<BadFile> {};

TEST_P(MatchTextRefuses, WithTheLineAndTheReason) {
    const BadFile& bad = GetParam();
    const MatchTextRead read = readMatchText(bad.text);
    ASSERT_FALSE(read.record) << bad.what;
    EXPECT_EQ(read.error.line, bad.line) << bad.what << ": " << read.error.reason;
    EXPECT_EQ(read.error.problem, bad.problem) << bad.what;
    EXPECT_NE(read.error.reason.find(bad.reason), std::string::npos) << bad.what << ": " << read.error.reason;
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, MatchTextRefuses,
    ::testing::Values(
        BadFile{"empty", "", 0, MatchTextProblem::Missing, "Variant tag is missing"},
        BadFile{"no start", "[Variant \"Avion\"]\n", 0, MatchTextProblem::Missing,
                "StartHumain tag is missing"},
        BadFile{"tag without name", "[ \"x\"]\n", 1, MatchTextProblem::Syntax, "needs a name"},
        BadFile{"tag without quotes", "[Kind classic]\n", 1, MatchTextProblem::Syntax, "double quotes"},
        BadFile{"unclosed value", "[Kind \"classic]\n", 1, MatchTextProblem::Syntax, "no closing quote"},
        BadFile{"bad escape", "[Bot \"a\\nb\"]\n", 1, MatchTextProblem::Syntax, "'\\'"},
        BadFile{"no closing bracket", "[Kind \"classic\"\n", 1, MatchTextProblem::Syntax, "']'"},
        BadFile{"text after a tag", "[Kind \"classic\"] x\n", 1, MatchTextProblem::Syntax,
                "text after the tag"},
        BadFile{"tag twice", "[Kind \"classic\"]\n[Kind \"map\"]\n", 2, MatchTextProblem::Syntax,
                "given twice"},
        BadFile{"unknown kind", "[Kind \"blitz\"]\n" + std::string(kHead), 1, MatchTextProblem::Value,
                "not a kind of match"},
        BadFile{"unknown variant", "[Variant \"Chess\"]\n", 1, MatchTextProblem::Value,
                "not Avion or NdiriNaMo"},
        BadFile{"unknown layout", withHead("[Layout \"P99\"]\n"), 4, MatchTextProblem::Value, "not a layout"},
        BadFile{"bad side", withHead("[Local \"red\"]\n"), 4, MatchTextProblem::Value, "not humain or bot"},
        BadFile{"bad format", "[Format \"two\"]\n" + std::string(kHead), 1, MatchTextProblem::Value,
                "not a version number"},
        BadFile{"short grid", "[Variant \"Avion\"]\n[StartHumain \"2,2\"]\n", 2, MatchTextProblem::Value,
                "this one 2"},
        BadFile{"long grid", "[Variant \"Avion\"]\n[StartHumain \"2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2\"]\n", 2,
                MatchTextProblem::Value, "this one more"},
        BadFile{"negative count", "[Variant \"Avion\"]\n[StartHumain \"-1,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2\"]\n",
                2, MatchTextProblem::Value, "not a seed count"},
        BadFile{"too many seeds",
                "[Variant \"Avion\"]\n[StartHumain \"500,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\"]\n"
                "[StartBot \"0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,13\"]\n",
                3, MatchTextProblem::Value, "more than 512 seeds"},
        BadFile{"swap past the moves", withHead("[Swap \"3\"]\n1. TrouH10\n"), 4, MatchTextProblem::Value,
                "from 0 to 1"},
        BadFile{"bad result", withHead("[Result \"draw\"]\n"), 4, MatchTextProblem::Value,
                "not humain, bot or none"},
        BadFile{"bad scores", withHead("[Scores \"12\"]\n"), 4, MatchTextProblem::Value, "two whole numbers"},
        BadFile{"seeds the moves do not leave", withHead("[Seeds \"40-24\"]\n"), 4,
                MatchTextProblem::Inconsistent, "the moves leave 32-32"},
        BadFile{"bad hole", withHead("\n1. TrouH19\n"), 5, MatchTextProblem::Syntax, "not a hole name"},
        BadFile{"move number out of order", withHead("2. TrouH10\n"), 4, MatchTextProblem::Syntax,
                "move number 1."},
        BadFile{"move number inside a pair", withHead("1. TrouH10 2. TrouIA10\n"), 4,
                MatchTextProblem::Syntax, "move number"},
        BadFile{"unclosed annotation", withHead("1. TrouH10 {late\n"), 4, MatchTextProblem::Syntax,
                "without its '}'"},
        BadFile{"tag after the moves", withHead("1. TrouH10\n[Kind \"map\"]\n"), 5, MatchTextProblem::Syntax,
                "a tag after the moves"},
        BadFile{"first move not First's", withHead("[First \"bot\"]\n1. TrouH10\n"), 5,
                MatchTextProblem::Inconsistent, "as First says"},
        BadFile{"an empty hole played", withHead("1. TrouH10\nTrouIA10\n"), 5, MatchTextProblem::Illegal,
                "holds 0 seed(s) there"},
        BadFile{"the same side twice", withHead("[First \"bot\"]\n1. TrouIA17 TrouIA14\n"), 5,
                MatchTextProblem::OutOfTurn, "TrouIA14 is a second move of bot in a row; it was humain's turn"},
        BadFile{"the same side twice on a later line", withHead("1. TrouH10 TrouIA10\n2. TrouH11\nTrouH12\n"),
                6, MatchTextProblem::OutOfTurn, "TrouH12 is a second move of humain in a row"},
        BadFile{"binary", std::string("[Variant \"Avion\"]\0", 19), 0, MatchTextProblem::NotAMatchFile,
                "not text"},
        BadFile{"too large", std::string(kMaxMatchFileBytes + 1, ' '), 0, MatchTextProblem::NotAMatchFile,
                "larger than"}),
    testing::caseName<BadFile>);

TEST(MatchText, TooManyMovesAreRefused) {
    std::string text =
        "[Variant \"Avion\"]\n"
        "[StartHumain \"2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2\"]\n[StartBot \"0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\"]\n";
    for (std::size_t i = 0; i <= kMaxMoves; ++i)
        text += "TrouH00 ";
    const MatchTextRead read = readMatchText(text);
    ASSERT_FALSE(read.record);
    EXPECT_EQ(read.error.line, 4);
    EXPECT_NE(read.error.reason.find("more than"), std::string::npos) << read.error.reason;
}

} // namespace
} // namespace semailles::history
