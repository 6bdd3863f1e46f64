/*
 * Plays the four story boss matches on virtual time and checks the opening board and texts, then
 * what an ending leaves behind: gold, settings, scenes, achievements, leaderboard posts and
 * quests. A typical test loads the scene with demarrerBoss, lays a position with poser, waits for
 * the player's turn, touches one hole and advances time until the match is over. The recording
 * hooks belong to the fixture and outlive a match, so tests that play several clear the recorder
 * they are about to read. The General's stores are tested both by playing a position found by
 * search and by putting fixed boards to his rules.
 */
#include "boss_fixture.h"

#include "../end_positions.h"

#include "board/end_of_game.h"
#include "board/layouts.h"
#include "board/live_move.h"
#include "match/model/un_pion.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "progress/settings_keys.h"

#include <algorithm>
#include <optional>
#include <random>

namespace semailles::match::testing {
namespace {

namespace keys = progress::keys;
using board::HalfBoard;
using board::Side;
using namespace positions;

const Boss* const kTousLesBoss[] = {&bossGeneral(), &bossGriot(), &bossMarchand(), &bossBigBoss()};

class BossMatch : public BossFixture, public ::testing::WithParamInterface<const Boss*> {};

// The scene name becomes the test's suffix, so it must be unique among the bosses and hold only
// characters GoogleTest accepts in a name.
std::string nomDuBoss(const ::testing::TestParamInfo<const Boss*>& info) {
    return std::string(info.param->scene);
}

TEST_P(BossMatch, LaysTheBossLayoutWithTheStorySeedsAndAnnouncesTheBossGluedToItsText) {
    const Boss& boss = *GetParam();
    demarrerBoss(boss, Premier::Bot);
    EXPECT_EQ(config().modeChoisi, boss.mode);
    EXPECT_EQ(plateau(Side::Humain), board::planLayout(boss.plan, Side::Humain));
    EXPECT_EQ(plateau(Side::Bot), board::planLayout(boss.plan, Side::Bot));
    EXPECT_TRUE(viewShowsModel());
    // Each side's seed objects are its own, taken lowest number first.
    for (Side side : {Side::Humain, Side::Bot})
        for (int r = 0; r < board::kRows; ++r)
            for (int c = 0; c < board::kColumns; ++c)
                for (platform::GameObject* pion : model().seeds(side, {r, c}))
                    EXPECT_EQ(pion->name().substr(0, 2), side == Side::Humain ? "PH" : "PB") << pion->name();
    // front() needs at least one seed in (0, 0), so a boss layout that left this hole empty would
    // break the test itself.
    EXPECT_EQ(model().seeds(Side::Humain, {0, 0}).front()->name(), "PH1");
    EXPECT_EQ(driver.text("TextIa"), boss.nom);
    // Texts are compared as translation keys. The name and the key are joined with no space
    // between them, unlike the ordinary match, which expects "Zokwezo game.youstartplayercpu".
    EXPECT_EQ(driver.text("TextQuiJoueHumain"), std::string(boss.nom) + "game.yourstart");
    // The count stands at 1 before any defeat, whichever boss is played; a loss to the griot then
    // brings it to 2.
    EXPECT_EQ(settings().getInt(keys::LoukouzaWins), 1);
    // The boss is recognised by address, which works because bossMarchand() gives the same object
    // at each call.
    EXPECT_EQ(engine().find("Horloge") != nullptr, &boss == &bossMarchand());
}

TEST_P(BossMatch, ComputerPlaysTheBossStrategyAtItsLevelAndTheTurnComesBack) {
    const Boss& boss = *GetParam();
    demarrerBoss(boss, Premier::Bot);
    // The computer starts, so waiting for the player's turn takes in its whole first move. The
    // match must still be running afterwards, or the turn text below would be that of an ending.
    ASSERT_TRUE(attendreTour(Side::Humain, 60));
    ASSERT_FALSE(partieTerminee());
    const char* niveau = boss.strategie == Strategie::Makoko ? "game.cpulevel: 6" : "game.cpulevel: 4";
    EXPECT_EQ(driver.text("TextScoreFixe"), niveau);
    EXPECT_EQ(driver.text("TextQuiJoueHumain"), "game.player1Joue");
    EXPECT_TRUE(viewShowsModel());
}

INSTANTIATE_TEST_SUITE_P(Boss, BossMatch, ::testing::ValuesIn(kTousLesBoss), nomDuBoss);

TEST_F(BossFixture, GeneralsStoresAreColouredAndGriotsCountsWhite) {
    demarrerBoss(bossGeneral(), Premier::Humain);
    const platform::Color bleu{0x31 / 255.0f, 0x83 / 255.0f, 0xC1 / 255.0f, 1};
    for (Side side : {Side::Humain, Side::Bot}) {
        // Hole (0, 0) is the store on both sides.
        const auto* image = cote(side).trou({0, 0})->gameObject().getComponent<platform::Image>();
        EXPECT_EQ(image->color, bleu);
    }
    // A move from a store tints it, and it goes back to its own colour, not to white.
    ASSERT_TRUE(attendreTour(Side::Humain));
    ASSERT_EQ(toucher(Side::Humain, {0, 0}), platform::PressResult::Pressed);
    // Three seconds of game time let the tint come and go before the colours are read. Hole (0, 2)
    // is the control: an ordinary hole ends up white, so the blue belongs to the store alone.
    driver.advance(3);
    EXPECT_EQ(cote(Side::Humain).trou({0, 0})->gameObject().getComponent<platform::Image>()->color, bleu);
    EXPECT_EQ(cote(Side::Humain).trou({0, 2})->gameObject().getComponent<platform::Image>()->color,
              platform::Color::white());
    driver.loadScene("Jeu"); // leave for the next boss
    demarrerBoss(bossGriot(), Premier::Humain);
    for (Side side : {Side::Humain, Side::Bot})
        EXPECT_EQ(cote(side).trou({1, 3})->textnbPion->color, platform::Color::white());
}

// The player wins with one move: the computer is left without a playable hole.
struct Victoire {
    const Boss* boss;
    int orPremiere;
    // False when the win must leave nbPionPionPris as it was, which is the General's case.
    bool pionsPris;
};

class BossWin : public BossFixture, public ::testing::WithParamInterface<Victoire> {
  protected:
    std::string message;
    // An ASSERT that fails in here only leaves this helper; the calling test carries on with its
    // own checks. device->scenes must be empty on entry, otherwise the last wait is satisfied at
    // once by an older entry.
    void gagner() {
        demarrerBoss(*GetParam().boss, Premier::Humain);
        poser(kGagnant, kBotBloque);
        ASSERT_TRUE(attendreTour(Side::Humain));
        ASSERT_EQ(toucher(Side::Humain, {0, 7}), platform::PressResult::Pressed);
        ASSERT_TRUE(driver.advanceUntil([&] { return partieTerminee(); }, 30));
        // Read at the moment the match ends, before the wait below gives the scene time to change
        // its texts.
        message = driver.text("TextQuiJoueHumain");
        // The gold counts up, then the next cut-scene loads by itself.
        ASSERT_TRUE(driver.advanceUntil([&] { return !device->scenes.empty(); }, 30));
    }
};

TEST_P(BossWin, FirstWinPaysItsGoldOpensTheNextStepAndRepeatsPayTen) {
    const Victoire& t = GetParam();
    const Boss& boss = *t.boss;
    settings().setInt(keys::nbGold, 20);
    // 99 is a marker: it must survive a win over the General, while the other bosses replace it
    // with the player's total rather than adding to it.
    settings().setInt(keys::nbPionPionPris, 99);
    gagner();
    // Against the General, for example, 20 + 250 gives 270.
    EXPECT_EQ(settings().getInt(keys::nbGold), 20 + t.orPremiere);
    EXPECT_EQ(settings().getInt(boss.cleRecompense), 1);
    EXPECT_EQ(settings().getString(boss.drapeau), "true");
    EXPECT_EQ(settings().getInt(keys::nombreVictoire), 1);
    EXPECT_EQ(settings().getInt(keys::nbPionPionPris), t.pionsPris ? kGagnant.total() : 99);
    EXPECT_EQ(driver.text("TextGold"), std::to_string(20 + t.orPremiere));
    EXPECT_EQ(message, "game.player1Gagne");
    // Checked before the second win because the posts are not cleared between the two matches.
    ASSERT_EQ(leaderboards->posts.size(), 1u);
    EXPECT_EQ(leaderboards->posts[0], std::make_pair(boss.classement, 1LL));
    EXPECT_EQ(device->scenes, std::vector<std::string>{std::string(boss.sceneApresVictoire)});
    EXPECT_FALSE(engine().find("PanelRejouer")) << "a win goes on to its cut-scene";
    EXPECT_EQ(counting->saves, 2) << "before and after the match";
    EXPECT_EQ(counting->statistics, 1);

    // The flag is overwritten so that reading "true" again proves the second win wrote it. The
    // reward key keeps its 1, and this time only kOrVictoireRepetee is added to the gold.
    settings().setString(boss.drapeau, "");
    device->scenes.clear();
    gagner();
    EXPECT_EQ(settings().getInt(keys::nbGold), 20 + t.orPremiere + kOrVictoireRepetee);
    EXPECT_EQ(settings().getString(boss.drapeau), "true");
    EXPECT_EQ(settings().getInt(keys::nombreVictoire), 2);
    EXPECT_EQ(device->scenes, std::vector<std::string>{std::string(boss.sceneApresVictoire)});
}

INSTANTIATE_TEST_SUITE_P(Boss, BossWin,
                         ::testing::Values(Victoire{&bossGeneral(), 250, false},
                                           Victoire{&bossGriot(), 500, true},
                                           Victoire{&bossMarchand(), 750, true},
                                           Victoire{&bossBigBoss(), 1000, true}),
                         [](const auto& info) { return std::string(info.param.boss->scene); });

TEST_F(BossFixture, EachBossReportsItsOwnAchievementOnAWin) {
    const std::pair<const Boss*, const char*> cas[] = {{&bossGeneral(), "victoireFaceAuGeneral"},
                                                       {&bossGriot(), "victoireFaceAloukouza"},
                                                       {&bossMarchand(), "victoireFaceAMakoko"},
                                                       {&bossBigBoss(), "victoireFaceAVeyzo"}};
    for (const auto& [boss, succes] : cas) {
        achievements->calls.clear();
        demarrerBoss(*boss, Premier::Humain);
        poser(kGagnant, kBotBloque);
        ASSERT_TRUE(attendreTour(Side::Humain));
        // The press result is not checked here; a refused touch would show up as a timeout in the
        // next wait.
        toucher(Side::Humain, {0, 7});
        ASSERT_TRUE(driver.advanceUntil([&] { return partieTerminee(); }, 30));
        // Searched for rather than compared with the whole list, since a win may report other
        // achievements too.
        EXPECT_NE(std::find(achievements->calls.begin(), achievements->calls.end(), succes),
                  achievements->calls.end())
            << succes;
    }
}

TEST_F(BossFixture, ADefeatByTheGriotCountsTowardsHisGivingUpTheSwapAndOffersTheReplay) {
    demarrerBoss(bossGriot(), Premier::Humain);
    poser(kPerdant, kBotJouable);
    ASSERT_TRUE(attendreTour(Side::Humain));
    toucher(Side::Humain, {0, 7});
    ASSERT_TRUE(driver.advanceUntil([&] { return partieTerminee(); }, 30));
    // From 1 to 2 after one defeat. Three defeats would make it 4, the value at which the
    // BoardSwap cases expect the griot to stop swapping.
    EXPECT_EQ(settings().getInt(keys::LoukouzaWins), 2);
    EXPECT_EQ(settings().getInt(keys::nombreDefaite), 1);
    EXPECT_EQ(driver.text("TextQuiJoueHumain"), "Loukouzagame.yourvictoiry");
    // The key must be absent altogether: a defeat writes nothing to it.
    EXPECT_FALSE(settings().hasKey(keys::isTroisiemeDefiActive));
    ASSERT_TRUE(driver.advanceUntil([&] { return engine().find("PanelRejouer") != nullptr; }, 10));
    // Looked at only once the replay panel is up, so a cut-scene loaded between the end and the
    // panel would be caught.
    EXPECT_TRUE(device->scenes.empty());
}

TEST_F(BossFixture, CapturesByEitherSideAndTheStoryEndsValidateTheirQuests) {
    // Slot 1 never filled holds quest 0; slot 2 holds quest 23, slot 3 quest 3.
    settings().setInt(keys::idQuete1, 0);
    settings().setInt(keys::idQuete2, 23);
    settings().setInt(keys::idQuete3, 3);
    // Taking on the fourth boss counts won as well as lost.
    struct Cas {
        const Boss* boss;
        bool gagne;
        // The first number is the quest's id plus one and the second its slot: quest 23 in slot 2
        // gives 24 and 2, quest 3 in slot 3 gives 4 and 3.
        std::tuple<int, int, int> validation;
    };
    for (const Cas& c : {Cas{&bossBigBoss(), false, {24, 2, 0}}, Cas{&bossBigBoss(), true, {24, 2, 0}},
                         Cas{&bossGriot(), true, {4, 3, 0}}}) {
        // The first two cases expect the same validation, so without this the won match would pass
        // on the entry left by the lost one.
        quests->validations.clear();
        demarrerBoss(*c.boss, Premier::Humain);
        if (c.gagne)
            poser(kGagnant, kBotBloque);
        else
            poser(kPerdant, kBotJouable);
        ASSERT_TRUE(attendreTour(Side::Humain));
        toucher(Side::Humain, {0, 7});
        ASSERT_TRUE(driver.advanceUntil([&] { return partieTerminee(); }, 30));
        EXPECT_NE(std::find(quests->validations.begin(), quests->validations.end(), c.validation),
                  quests->validations.end())
            << c.boss->nom << (c.gagne ? " won" : " lost");
    }
}

TEST_F(BossFixture, FastPlayAnswersTheDoubleTapOnlyOnceTheFinalBossIsOpen) {
    settings().setInt(keys::tempsAcceleration, 1);
    settings().setInt(keys::nbGold, 50);
    demarrerBoss(bossGeneral(), Premier::Humain);
    driver.tap({640, 700}, 2);
    driver.frames(1);
    EXPECT_FALSE(tp().isAccelerationEnabled());
    settings().setString(keys::isQuatriemeDefiActive, "true");
    // A new match with the same gold and acceleration settings: the flag set above is the only
    // setting the test changes between the two double taps.
    demarrerBoss(bossGeneral(), Premier::Humain);
    driver.tap({640, 700}, 2);
    driver.frames(1);
    EXPECT_TRUE(tp().isAccelerationEnabled());
}

// A position of the General's match in which a capture brings both stores down while the move would go on.
struct ArretGeneral {
    // The position before the move; the pair below is the same two sides right after the capture
    // that must end the match.
    HalfBoard humain, bot;
    board::HoleCoord trou;
    HalfBoard humainALArret, botALArret;
};

// Draws random positions and plays every hole of each until one fits. The fixed seed makes runs
// repeatable with a given standard library, but uniform_int_distribution may draw differently in
// another, so the position found must not be relied on.
std::optional<ArretGeneral> chercherArret() {
    std::mt19937 tirages(17);
    std::uniform_int_distribution<int> graines(0, 4);
    for (int essai = 0; essai < 20000; ++essai) {
        HalfBoard humain, bot;
        for (int r = 0; r < board::kRows; ++r)
            for (int c = 0; c < board::kColumns; ++c) {
                humain[{r, c}] = graines(tirages);
                bot[{r, c}] = graines(tirages);
            }
        // One seed above the limit: a store still stands at 16 and has fallen at 15, so a single
        // move can bring both down.
        humain[{0, 0}] = 16;
        bot[{0, 0}] = 16;
        for (int s = 0; s < board::kHoles; ++s) {
            const board::HoleCoord trou = board::holeAtScan(s);
            // The mode must be the one the General's match plays, or the move would unfold
            // differently there. The search also relies on humain and bot staying as drawn, since
            // the next hole starts from them and they are returned as the starting position.
            board::LiveMove move(humain, bot, board::Mode::Avion);
            if (!move.start(trou)) continue;
            for (board::Step step = move.next(); step.kind != board::StepKind::End; step = move.next()) {
                // Waits for the Take step marked last, so the stores are not judged in the middle
                // of a capture.
                if (step.kind != board::StepKind::Take || !step.last) continue;
                if (!board::generalePartieConditionDarret(move.mover(), move.opponent())) continue;
                // Both sides are copied before next() is called below, because that call moves the
                // seeds on past the stop.
                const HalfBoard a = move.mover();
                const HalfBoard b = move.opponent();
                // Only a move that would still have gone on shows the stop.
                if (move.next().kind != board::StepKind::End) return ArretGeneral{humain, bot, trou, a, b};
                // The move ended with this capture anyway, so it cannot tell a stop from a normal
                // end; the search goes on with the next hole.
                break;
            }
        }
    }
    return std::nullopt;
}

TEST_F(BossFixture, GeneralsMatchStopsAtTheCaptureThatBringsBothStoresDown) {
    const auto arret = chercherArret();
    // Without a position there is nothing to test, so an unsuccessful search fails here instead of
    // passing unnoticed.
    ASSERT_TRUE(arret.has_value());
    demarrerBoss(bossGeneral(), Premier::Humain);
    poser(arret->humain, arret->bot);
    ASSERT_TRUE(attendreTour(Side::Humain));
    ASSERT_EQ(toucher(Side::Humain, arret->trou), platform::PressResult::Pressed);
    ASSERT_TRUE(driver.advanceUntil([&] { return partieTerminee(); }, 120));
    // Had the move run on after the capture, at least one more step would have followed and the
    // boards could differ from these copies.
    EXPECT_EQ(plateau(Side::Humain), arret->humainALArret);
    EXPECT_EQ(plateau(Side::Bot), arret->botALArret);
}

// The General's duel: who has lost once the stores are known.
struct Duel {
    const char* what;
    HalfBoard humain;
    HalfBoard bot;
    // Empty while neither side has lost yet.
    std::optional<Side> perdant;
};

class GeneralDuel : public BossFixture, public ::testing::WithParamInterface<Duel> {};

TEST_P(GeneralDuel, TheStoresThenTheTotalsDecideAndEqualTotalsGoToTheGeneral) {
    const Duel& t = GetParam();
    // The scene is loaded only to obtain the General's rules; the boards below are put to them
    // directly and no move is played.
    demarrerBoss(bossGeneral(), Premier::Humain);
    MatchBoard b;
    for (int r = 0; r < board::kRows; ++r)
        for (int c = 0; c < board::kColumns; ++c) {
            b.set(Side::Humain, {r, c}, t.humain.at(r, c));
            b.set(Side::Bot, {r, c}, t.bot.at(r, c));
        }
    EXPECT_EQ(tp().regles().perdant(b), t.perdant) << t.what;
    // A loser can be named without a stop after the capture: with stores at 15 and 16 the player
    // has lost, yet this expects false because only one store is down.
    EXPECT_EQ(tp().regles().arreterApresCapture(b), t.humain.at(0, 0) <= 15 && t.bot.at(0, 0) <= 15)
        << t.what;
}

// The first number of each row is the store. A fallen store outweighs the totals: with 15 + 20 =
// 35 seeds the player still loses to 16 + 2 = 18. Once both have fallen only the totals count: 12
// against 11 beats the General, while 13 each goes to him although the player's store is the
// fuller one.
INSTANTIATE_TEST_SUITE_P(
    Stores, GeneralDuel,
    ::testing::Values(
        Duel{"both stores full: going on", HalfBoard::fromRows({16, 0, 0, 0, 0, 0, 0, 2}, {}),
             HalfBoard::fromRows({16, 0, 0, 0, 0, 0, 0, 2}, {}), std::nullopt},
        Duel{"the player's store fell first", HalfBoard::fromRows({15, 0, 0, 0, 0, 0, 0, 20}, {}),
             HalfBoard::fromRows({16, 0, 0, 0, 0, 0, 0, 2}, {}), Side::Humain},
        Duel{"the General's store fell first", HalfBoard::fromRows({16, 0, 0, 0, 0, 0, 0, 2}, {}),
             HalfBoard::fromRows({15, 0, 0, 0, 0, 0, 0, 20}, {}), Side::Bot},
        Duel{"both fell: the smaller total loses", HalfBoard::fromRows({10, 0, 0, 0, 0, 0, 0, 2}, {}),
             HalfBoard::fromRows({3, 0, 0, 0, 0, 0, 0, 8}, {}), Side::Bot},
        Duel{"both fell, equal totals: the player loses", HalfBoard::fromRows({10, 0, 0, 0, 0, 0, 0, 3}, {}),
             HalfBoard::fromRows({3, 0, 0, 0, 0, 0, 0, 10}, {}), Side::Humain}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

} // namespace
} // namespace semailles::match::testing
