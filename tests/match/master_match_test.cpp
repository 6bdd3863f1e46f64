/*
 * Checks the master match: what unlocks it, which records it keeps and how its computer picks a
 * move. The unlocking and booking tests set config().match and the stored totals, then let
 * jouerJusquaLaFin start the match and play the deciding move. They read the outcome through
 * MasterRecord, the settings and the recorded leaderboard posts. The last test repeats the
 * computer's opening on local boards and compares them with the match's own.
 */
#include "end_positions.h"
#include "match_fixture.h"
#include "recording_hooks.h"

#include "ai/pickers.h"
#include "board/layouts.h"
#include "board/rules.h"
#include "match/kinds/against_master.h"
#include "match/seams/match_hooks.h"
#include "progress/master_record.h"
#include "progress/settings_keys.h"

#include <memory>
#include <typeinfo>

namespace semailles::match::testing {
namespace {

namespace keys = progress::keys;
using board::Side;
using namespace positions;

// config().match must be set before jouerJusquaLaFin is called, because it decides how the scene
// is started. A failed load, a refused press or a timeout comes back as false, so callers assert
// the result.
class MasterMatch : public MatchFixture {
protected:
    // The player's one move from a position that ends the match, won or lost.
    bool jouerJusquaLaFin(bool gagne) {
        if (config().match.map()) {
            // A zone's match draws both layouts between the computer's name and who starts.
            registerJeuScene(engine());
            for (int draw : {0, 0, 0, static_cast<int>(Premier::Humain)}) driver.random().queueInt(draw);
            if (!driver.loadScene(kSceneJeu)) return false;
            driver.frames(1);
        } else {
            demarrer(Premier::Humain);
        }
        // A win leaves the bot blocked; a defeat leaves it one playable hole while the player has
        // none.
        poser(gagne ? kGagnant : kPerdant, gagne ? kBotBloque : kBotJouable);
        if (toucher(Side::Humain, {0, 7}) != platform::PressResult::Pressed) return false;
        return driver.advanceUntil([&] { return partieTerminee(); }, 30);
    }
};

// niveau is the stored computer level and ouvert tells whether master must be unlocked after the
// match.
struct UnlockCase {
    const char* what;
    MatchSpec match;
    int niveau;
    bool gagne;
    bool ouvert;
    friend void PrintTo(const UnlockCase& c, std::ostream* os) { *os << c.what; }
};

class MasterUnlock : public MasterMatch, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(MasterUnlock, OnlyAClassicWinAtTheHighestLevelOpensMaster) {
    const UnlockCase& t = GetParam();
    config().match = t.match;
    settings().setInt(keys::niveauIa, t.niveau);
    ASSERT_TRUE(jouerJusquaLaFin(t.gagne)) << t.what;
    EXPECT_EQ(progress::MasterRecord(settings()).unlocked(), t.ouvert) << t.what;
}

// The first case meets all the conditions; the others each break one: the level, the result or the
// kind of match. The zone and one-device wins keep 5 stored, so a check of the stored level and
// the win alone would wrongly unlock master.
INSTANTIATE_TEST_SUITE_P(
    Cases, MasterUnlock,
    ::testing::Values(
        UnlockCase{"a classic win at level 5", MatchSpec::classic(), 5, true, true},
        UnlockCase{"a classic win at level 4", MatchSpec::classic(), 4, true, false},
        UnlockCase{"a classic defeat at level 5", MatchSpec::classic(), 5, false, false},
        UnlockCase{"a zone's win against the computer, the stored level 5", 
                   MatchSpec::mapAttack(3, actionOnline::Attaquer, typeAttque::Fleche, 5).withComputer(), 5, true,
                   false},
        UnlockCase{"a win on one device, the stored level 5", MatchSpec::twoPlayers(), 5, true, false}));

// Totals expected after a start at 2 master wins, 4 master losses and 20 gold, with the
// leaderboard posts in order. A win posts the new total of wins, 3, not the single win.
struct MasterEnd {
    const char* what;
    bool gagne;
    int victoiresMaitre, defaitesMaitre, gold;
    std::vector<std::pair<Classement, long long>> posts;
    friend void PrintTo(const MasterEnd& c, std::ostream* os) { *os << c.what; }
};

class MasterBooking : public MasterMatch, public ::testing::WithParamInterface<MasterEnd> {};

// Master's wins and losses are its own: the classic record, which the adaptive level follows, is untouched.
TEST_P(MasterBooking, KeepsItsOwnRecordAndBoard) {
    const MasterEnd& t = GetParam();
    auto boards = std::make_shared<RecordingLeaderboards>();
    engine().state<MatchHooks>().leaderboards = boards;
    config().match = MatchSpec::master();
    settings().setInt(keys::nbGold, 20);
    settings().setInt(keys::victoiresMaitre, 2);
    settings().setInt(keys::defaitesMaitre, 4);
    // Non-zero values unlike the master ones, so a booking that went to the wrong record would
    // show.
    settings().setInt(keys::nombreVictoire, 30);
    settings().setInt(keys::nombreDefaite, 3);
    ASSERT_TRUE(jouerJusquaLaFin(t.gagne)) << t.what;
    // typeid on the rules object gives its dynamic type, so a class derived from AgainstMaster
    // would not pass.
    EXPECT_EQ(typeid(tp().regles()), typeid(AgainstMaster));
    const progress::MasterRecord record(settings());
    EXPECT_EQ(record.wins(), t.victoiresMaitre) << t.what;
    EXPECT_EQ(record.losses(), t.defaitesMaitre) << t.what;
    EXPECT_EQ(settings().getInt(keys::nombreVictoire), 30) << t.what;
    EXPECT_EQ(settings().getInt(keys::nombreDefaite), 3) << t.what;
    EXPECT_EQ(settings().getInt(keys::nbGold), t.gold) << t.what;
    EXPECT_EQ(boards->posts, t.posts) << t.what;
    EXPECT_EQ(driver.text("TextIa"), "game.maitre");
}

// Gold moves as in a classic match, ten for a win and five for a defeat, but a defeat posts
// nothing.
INSTANTIATE_TEST_SUITE_P(Cases, MasterBooking,
                         ::testing::Values(MasterEnd{"won", true, 3, 4, 30, {{Classement::Maitre, 3}}},
                                           MasterEnd{"lost", false, 2, 5, 25, {}}));

// Answers with the lower bound every time, which makes the engine's pick below repeatable.
struct FirstDraw final : board::Draw {
    int range(int minInclusive, int) override { return minInclusive; }
};

// The computer's side is the engine's: its first move from the base layout is the one the engine picks.
TEST_F(MasterMatch, TheComputerPlaysTheEnginesMove) {
    config().match = MatchSpec::master();
    demarrer(Premier::Bot);
    // Waiting for the player's turn lets the computer's opening finish, sowing included, before
    // the boards are compared.
    ASSERT_TRUE(attendreTour(Side::Humain));
    board::HalfBoard bot = board::fixedLayout(board::Layout::Base, Side::Bot);
    board::HalfBoard humain = board::fixedLayout(board::Layout::Base, Side::Humain);
    FirstDraw draw;
    // The move must be picked from the untouched layout and only then played, since playMove
    // changes both local boards into the expected position.
    const ai::BotMove move = ai::playIaMaitre(bot, humain, config().modeChoisi, draw);
    board::playMove(bot, humain, move.hole, config().modeChoisi);
    EXPECT_EQ(plateau(Side::Bot), bot);
    EXPECT_EQ(plateau(Side::Humain), humain);
    EXPECT_EQ(driver.text("TextScoreFixe"), "game.cpulevel: game.maitre");
}

} // namespace
} // namespace semailles::match::testing
