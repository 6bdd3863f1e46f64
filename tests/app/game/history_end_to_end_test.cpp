// Matches played through the menus end up in the history, as the rules can play them again.
#include "app/game/game_wiring.h"
#include "app/game/script/script_runner.h"
#include "history/recorder/match_recorder.h"
#include "history/replay.h"
#include "match/config/match_config.h"
#include "match/model/match_board.h"
#include "match/model/side_registry.h"
#include "match/seams/online_match.h"
#include "match/turn/partie_state.h"
#include "match/turn/traitements_state.h"
#include "online/joueur.h"
#include "platform/headless/headless_driver.h"
#include "progress/files/utils_sauvegarde.h"
#include "progress/settings_keys.h"

#include <gtest/gtest.h>

#include <sstream>

namespace semailles::app {
namespace {

struct Played {
    const char* what;
    const char* players; // the mode menu's button
    // Pressed in the script and also used to name the test, so it must be "Btn" followed by
    // letters or digits, and must differ from case to case.
    const char* variant;
    history::MatchKind kind;
    board::Mode mode;
};

class HistoryEndToEnd : public ::testing::TestWithParam<Played> {};

TEST_P(HistoryEndToEnd, AFinishedMatchIsKeptWithEveryMoveAndItsOutcome) {
    const Played& played = GetParam();
    // Each case gets its own driver, so the history starts without the other case's match, and the
    // count of one below holds.
    platform::HeadlessDriver driver;
    auto& engine = driver.engine();
    std::ostringstream out;
    ScriptRunner runner(driver, out, SEMAILLES_SOURCE_ASSETS "/pictures");
    // The wiring is passed as a callback, so the runner decides when the game is built. The script
    // below can only run once the game is open.
    runner.open([&] { wireGame(engine, SEMAILLES_SOURCE_ASSETS, Device::recording()); }, firstScene);
    // The order matters. The language and the name are set first: the last line waits for the
    // English text "Play again?", and the name is what the record must hold for the first seat.
    // Each change of screen is waited for before a button of the new screen is pressed, and
    // autoplay is switched on only once the board is showing. The final wait is much longer than
    // the others' because a whole match is played out in it.
    std::istringstream script("set langueChoisie text English\n"
                              "set pseudoJoueurFromGoogle text Ama\n"
                              "until screen Main Menu within 20\n"
                              "press BtnStart\n"
                              "until screen Map\n"
                              "press BtnSkipTuto\n"
                              "press BtnClassique\n"
                              "until screen Niveau\n"
                              "press BtnOffline\n"
                              "press " +
                              std::string(played.players) +
                              "\n"
                              "press BtnPlanBase\n"
                              "press " +
                              std::string(played.variant) +
                              "\n"
                              "until screen Jeu\n"
                              "autoplay on\n"
                              "until text TextRejouer Play again? within 1200\n");
    // The checks below read what a finished match leaves behind, so a script that stopped halfway
    // ends the test here. The runner's output is printed to show how far it got.
    ASSERT_EQ(runner.run(script), 0) << out.str();

    const auto& matches = engine.state<history::HistoryState>().history->matches();
    // Fatal because front() on an empty list is undefined. It also rules out the same match being
    // kept twice.
    ASSERT_EQ(matches.size(), 1u);
    const history::MatchRecord& record = matches.front().record;
    EXPECT_EQ(record.kind, played.kind);
    EXPECT_EQ(record.variant, played.mode);
    EXPECT_EQ(record.plan, board::Plan::Base);
    // The first name belongs to the Humain side. The match itself is offline and the script gives
    // no other name, so this is the online name it set.
    EXPECT_EQ(record.names[0], "Ama");
    EXPECT_EQ(record.date, "2026-12-23 12:00:00"); // the headless clock's
    // The match's own list of moves is still in the engine's state after the end, so it can be
    // counted against the record's.
    EXPECT_EQ(record.moves.size(), engine.state<match::TraitementsState>().coupsDeLaPartie.size());
    const auto& board = engine.state<match::MatchBoard>();
    // The Humain half comes first and the Bot half second. The names, the seeds and sideIndex
    // follow the same order, so swapping the two here would break each comparison below.
    const history::Position last{board.half(board::Side::Humain), board.half(board::Side::Bot)};
    // Playing the recorded moves again from the recorded start must end on the board the engine
    // still holds. A missing, extra or misplaced move, or a wrong variant, would show up as a
    // different last position.
    EXPECT_EQ(history::replayMoves(record.start, record.moves, record.variant).positions.back(), last);
    EXPECT_EQ(record.seeds, (std::array<int, 2>{last[0].total(), last[1].total()}));
    // Fatal because the next line dereferences the winner.
    ASSERT_TRUE(record.winner);
    // The side that did not win must have no hole left to play on the final board, which ties the
    // recorded winner to the position and not just to a flag.
    EXPECT_FALSE(board::hasPlayableHole(last[history::sideIndex(board::other(*record.winner))]));
}

INSTANTIATE_TEST_SUITE_P(Kinds, HistoryEndToEnd,
                         ::testing::Values(Played{"against the computer", "BtnUnJoueur", "BtnNdiri",
                                                  history::MatchKind::Classic, board::Mode::NdiriNaMo},
                                           Played{"in Avion", "BtnUnJoueur", "BtnAvion",
                                                  history::MatchKind::Classic, board::Mode::Avion}),
                         [](const ::testing::TestParamInfo<Played>& info) {
                             // Drops the three letters of "Btn": "BtnNdiri" gives a test named
                             // "Ndiri".
                             return std::string(info.param.variant).substr(3);
                         });

// The kind comes from the match's MatchSpec alone, so the kinds of match other menus start are kept too.
TEST(HistoryKinds, FollowTheMatchSpec) {
    using match::MatchSpec;
    struct Case {
        MatchSpec match;
        // Empty when the match has no kind in the history, as with the tutorial.
        std::optional<history::MatchKind> kind;
    };
    const Case cases[] = {
        {MatchSpec::classic(), history::MatchKind::Classic},
        {MatchSpec::twoPlayers(), history::MatchKind::TwoPlayers},
        {MatchSpec::bossOf(board::Plan::Griot), history::MatchKind::StoryBoss},
        {MatchSpec::challengeNumber(4), history::MatchKind::Challenge},
        {MatchSpec::onlineRandom(), history::MatchKind::Online},
        {MatchSpec::onlineFriend(), history::MatchKind::Online},
        {MatchSpec::mapAttack(3, match::actionOnline::Attaquer, match::typeAttque::Fleche, 2), history::MatchKind::Map},
        {MatchSpec::mapDefence(3), history::MatchKind::Map},
        {MatchSpec::mapDefence(3).withComputer(), history::MatchKind::Map},
        {MatchSpec::tutorial(), std::nullopt},
    };
    for (const Case& c : cases) {
        // A fresh engine for each case, so that nothing but the MatchSpec set on the next line
        // differs between them. No scene is loaded and no move is played.
        platform::HeadlessDriver driver;
        driver.engine().state<match::MatchConfig>().match = c.match;
        EXPECT_EQ(history::kindOfMatch(driver.engine()), c.kind) << match::kindName(c.match.kind);
    }
}

// A record names this device's player by the name the match gave, else by its online name (the games
// service's, else its account's); an opponent the match left unnamed is the computer that took the seat.
TEST(HistoryNames, FallBackToTheOnlineNameAndTheComputersName) {
    using match::MatchSpec;
    struct Case {
        const char* what;
        MatchSpec match;
        // True when this device plays red, the Humain side and first name; false when it plays
        // blue, the Bot side and second name. Only the seat it points to may fall back to the
        // online name.
        bool rouge;
        std::array<const char*, 2> given; // the match's names, red then blue
        const char* gamesName;            // the games service's name, "" for none
        const char* accountName;          // the account's profile name, nullptr for no profile
        std::array<const char*, 2> kept;
    };
    const MatchSpec attack = MatchSpec::mapAttack(3, match::actionOnline::Attaquer, match::typeAttque::Fleche, 2);
    // In "blue unnamed", the device is blue, the match gave no blue name and the games service has
    // none, so the account's "Yao" fills the second place. In "no name at all", the device's own
    // seat stays empty and does not take the computer's name. In "undefended attack" the empty
    // seat is the opponent's, so it becomes "Mara".
    const Case cases[] = {
        {"names given", MatchSpec::onlineRandom(), true, {"Ama", "Kofi"}, "Zed", "Yao", {"Ama", "Kofi"}},
        {"red unnamed: games name", MatchSpec::onlineRandom(), true, {"", "Kofi"}, "Zed", "Yao", {"Zed", "Kofi"}},
        {"blue unnamed: account name", MatchSpec::onlineFriend(), false, {"Ama", ""}, "", "Yao", {"Ama", "Yao"}},
        {"no name at all", MatchSpec::onlineRandom(), true, {"", "Kofi"}, "", nullptr, {"", "Kofi"}},
        {"undefended attack", attack, true, {"Ama", ""}, "", nullptr, {"Ama", "Mara"}},
        {"map computer", MatchSpec::mapDefence(3).withComputer(), true, {"", ""}, "Zed", nullptr, {"Zed", "Mara"}},
        {"classic", MatchSpec::classic(), true, {"", ""}, "", "Yao", {"Yao", "Mara"}},
    };
    for (const Case& c : cases) {
        platform::HeadlessDriver driver;
        auto& engine = driver.engine();
        engine.state<match::MatchConfig>().match = c.match;
        engine.state<match::OnlineState>().isRouge = c.rouge;
        // Humain holds the red name and Bot the blue one, whichever of the two this device plays.
        engine.state<match::Humain>().nomJoueurOnline = c.given[0];
        engine.state<match::Bot>().nomJoueurOnline = c.given[1];
        // Set in every case, including those where no computer plays, so that a computer's name
        // put in the wrong seat would be noticed.
        engine.state<match::PartieState>().nompCpuGenere = "Mara";
        driver.settings().setString(progress::keys::pseudoJoueurFromGoogle, c.gamesName);
        // The account name is read from a saved profile, so it has to be written through the same
        // engine's files before the record is made. A null name writes no profile at all.
        if (c.accountName) {
            progress::UtilsSauvegarde files(engine.files(), engine.log(), engine.clock());
            online::Joueur profile;
            profile.pseudo = c.accountName;
            ASSERT_TRUE(files.ecrireJoueur(profile)) << c.what;
        }
        // The side passed is the same for every case, so a difference in record.local can only
        // come from the device's colour.
        const history::MatchRecord record = history::recordOfMatch(engine, board::Side::Bot);
        EXPECT_EQ(record.names, (std::array<std::string, 2>{c.kept[0], c.kept[1]})) << c.what;
        EXPECT_EQ(record.local, c.rouge ? board::Side::Humain : board::Side::Bot) << c.what;
    }
}

} // namespace
} // namespace semailles::app
