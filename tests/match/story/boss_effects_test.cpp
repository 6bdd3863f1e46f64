#include "boss_fixture.h"

#include "board/rules.h"
#include "match/scene/jeu_names.h"
#include "progress/settings_keys.h"

#include <algorithm>
#include <vector>

namespace semailles::match::testing {
namespace {

namespace keys = progress::keys;
using board::HalfBoard;
using board::Side;

int sons(const RecordingDevice& device, std::string_view son) {
    return static_cast<int>(std::count(device.sounds.begin(), device.sounds.end(), son));
}

// --- The merchant's clock and time per move.

// Why the replay panel says the match was lost, written before the panel shows.
std::string raisonDuResultat(platform::Engine& engine) {
    return engine.findIncludingInactive(jeu::TextRaisonResultat)->getComponent<platform::Text>()->text;
}

// The player holds far more seeds than the merchant; both can play.
constexpr HalfBoard kHumainRiche = HalfBoard::fromRows({0, 0, 0, 0, 0, 0, 0, 3}, {11, 0, 0, 0, 0, 0, 0, 28});
constexpr HalfBoard kMarchandPauvre = HalfBoard::fromRows({2, 2, 2, 2, 2, 2, 2, 2}, {1, 1, 1, 1, 1, 1, 0, 0});

TEST_F(BossFixture, MerchantsClockStartsAtFiveThirtyAndAMoveNotChosenInTimeLosesWithMoreSeeds) {
    demarrerBoss(bossMarchand(), Premier::Humain);
    poser(kHumainRiche, kMarchandPauvre);
    EXPECT_EQ(driver.text("MinuteHorloge"), "05");
    EXPECT_EQ(driver.text("SecondeHorloge"), "30");
    driver.advance(3.1);
    EXPECT_EQ(driver.text("TempsDeJeuParCoup"), "30");
    EXPECT_EQ(driver.text("SecondeHorloge"), "27");
    driver.advance(10);
    EXPECT_EQ(driver.text("TempsDeJeuParCoup"), "20");
    ASSERT_TRUE(driver.advanceUntil([&] { return partieTerminee(); }, 30));
    EXPECT_NEAR(driver.now() - debut, 33, 0.1);
    EXPECT_EQ(driver.text("TempsDeJeuParCoup"), "0");
    EXPECT_TRUE(aventure().tempsEpuise);
    EXPECT_EQ(settings().getInt(keys::nombreDefaite), 1);
    EXPECT_EQ(settings().getInt(keys::nombreVictoire), 0);
    EXPECT_EQ(driver.text("TextQuiJoueHumain"), "Makokogame.yourvictoiry");
    EXPECT_EQ(raisonDuResultat(engine()), "game.marchand.tempsepuise");
    // Not one of the last two minutes: no tick pulsed.
    EXPECT_EQ(sons(*device, "sound4"), 0);
}

TEST_F(BossFixture, AMoveChosenInTheFirstThreeSecondsStopsTheTimePerMove) {
    demarrerBoss(bossMarchand(), Premier::Humain);
    poser(kHumainRiche, kMarchandPauvre);
    driver.advance(1);
    ASSERT_EQ(toucher(Side::Humain, {0, 7}), platform::PressResult::Pressed);
    driver.advance(2.5);
    EXPECT_EQ(driver.text("TempsDeJeuParCoup"), "");
    EXPECT_FALSE(aventure().tempsEpuise);
}

TEST_F(BossFixture, TheClockRunningOutDuringTheComputersMoveEndsTheMatchWhenThatMoveEnds) {
    demarrerBoss(bossMarchand(), Premier::Humain);
    poser(kHumainRiche, kMarchandPauvre);
    ASSERT_EQ(toucher(Side::Humain, {0, 7}), platform::PressResult::Pressed);
    ASSERT_TRUE(driver.advanceUntil([&] { return isToMove(Side::Bot) && tp().moveUnderWay(); }, 60));
    aventure().isFinTempsAtteint = true;
    ASSERT_FALSE(partieTerminee());
    ASSERT_TRUE(driver.advanceUntil([&] { return !tp().moveUnderWay(); }, 60));
    EXPECT_TRUE(partieTerminee());
    // The totals decide: the player kept more seeds.
    EXPECT_GT(model().total(Side::Humain), model().total(Side::Bot));
    EXPECT_EQ(settings().getInt(keys::nombreVictoire), 1);
    EXPECT_EQ(raisonDuResultat(engine()), "");
}

TEST_F(BossFixture, ADefeatWhenTheClockRunsOutSaysTheTotalsDecided) {
    demarrerBoss(bossMarchand(), Premier::Humain);
    poser(kMarchandPauvre, kHumainRiche);
    ASSERT_EQ(toucher(Side::Humain, premierJouable()), platform::PressResult::Pressed);
    ASSERT_TRUE(driver.advanceUntil([&] { return isToMove(Side::Bot) && tp().moveUnderWay(); }, 60));
    aventure().isFinTempsAtteint = true;
    ASSERT_TRUE(driver.advanceUntil([&] { return partieTerminee(); }, 60));
    EXPECT_LT(model().total(Side::Humain), model().total(Side::Bot));
    EXPECT_EQ(settings().getInt(keys::nombreDefaite), 1);
    EXPECT_EQ(raisonDuResultat(engine()), "game.marchand.horlogeepuisee");
}

class BossPlay : public BossFixture {
  protected:
    // Each of the player's turns: `chaqueTour` is told, then the first playable hole is played.
    template <class F> void jouerJusquaLaFin(F chaqueTour, double timeout = 900) {
        const double limite = driver.now() + timeout;
        while (!partieTerminee() && driver.now() < limite) {
            if (!attendreTour(Side::Humain, limite - driver.now()) || partieTerminee()) break;
            chaqueTour();
            if (toucher(Side::Humain, premierJouable()) != platform::PressResult::Pressed) break;
            attendreFinDuCoup(Side::Humain, limite - driver.now());
        }
    }
};

// The pulses heard from 5:30 down to the clock as it stands: every tick that lowers the seconds from 1:58 on.
int pulsesJusqua(int minutes, int secondes) {
    if (minutes < 0) return 118;
    if (minutes >= 2) return 0;
    return minutes == 1 ? 59 - secondes : 59 + 59 - secondes;
}

TEST_F(BossPlay, TheLastTwoMinutesPulseEveryTickThatLowersTheSeconds) {
    demarrerBoss(bossMarchand(), Premier::Humain);
    jouerJusquaLaFin([] {});
    ASSERT_TRUE(partieTerminee());
    const auto& horloge = effets().horloge();
    ASSERT_LT(horloge.minutes(), 2) << "the match ended before the last two minutes";
    EXPECT_EQ(sons(*device, "sound4"), pulsesJusqua(horloge.minutes(), horloge.seconds()));
}

// --- The final boss's storm.

TEST_F(BossPlay, StormsHideTwoThenThreeFourAndFiveDistinctHolesEveryThreeOrFourComputerMoves) {
    // The computer begins and the first wait drawn is 2: one computer move earlier than from the player's
    // start.
    demarrerBoss(bossBigBoss(), Premier::Bot, {2});
    std::vector<std::pair<int, int>> orages; // (computer moves so far, holes hidden)
    int coupsOrdinateur = 0;
    jouerJusquaLaFin([&] {
        ++coupsOrdinateur;
        const int caches = trousCaches();
        EXPECT_EQ(caches, static_cast<int>(aventure().listeTrouAchacher.size()));
        if (caches > 0) orages.emplace_back(coupsOrdinateur, caches);
    });
    ASSERT_GE(orages.size(), 3u) << "the match ended after " << coupsOrdinateur << " computer moves";
    EXPECT_EQ(orages[0], std::make_pair(2, 2));
    for (std::size_t i = 1; i < orages.size(); ++i) {
        EXPECT_EQ(orages[i].second, std::min(5, 2 + static_cast<int>(i))) << i;
        const int ecart = orages[i].first - orages[i - 1].first;
        EXPECT_TRUE(ecart == 3 || ecart == 4) << ecart;
    }
}

TEST(Orage, AHoleDrawnTwiceIsDrawnAgainAndTheCountGrowsToFive) {
    struct Tirages final : board::Draw {
        std::vector<int> valeurs;
        std::size_t i = 0;
        int range(int, int) override { return valeurs[i++ % valeurs.size()]; }
    } tirages;
    // (0, 1) twice, then (1, 1): the storm still hides two distinct holes.
    tirages.valeurs = {0, 1, 0, 1, 1, 1};
    Orage orage;
    const auto premiers = orage.getlisteTrouByNombre(tirages);
    EXPECT_EQ(premiers, (std::vector<board::HoleCoord>{{0, 1}, {1, 1}}));
    std::vector<int> nombres;
    for (int i = 0; i < 4; ++i)
        nombres.push_back(orage.nombreTrouAcacher());
    EXPECT_EQ(nombres.front(), 3);
    tirages.valeurs = {0, 0, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 1, 0, 1, 2};
    std::vector<int> tailles;
    for (int i = 0; i < 4; ++i)
        tailles.push_back(static_cast<int>(orage.getlisteTrouByNombre(tirages).size()));
    EXPECT_EQ(tailles, (std::vector<int>{3, 4, 5, 5}));
}

// --- The board swap, at the end of a player's move that leaves the boss at 22 seeds or fewer.

// Playing (0, 7) leaves the player well ahead and the boss at 22 seeds or fewer.
constexpr HalfBoard kHumainMene = HalfBoard::fromRows({0, 0, 0, 0, 0, 0, 0, 3}, {11, 0, 0, 0, 0, 0, 0, 28});
constexpr HalfBoard kBossMene = HalfBoard::fromRows({2, 2, 2, 2, 2, 2, 2, 2}, {1, 1, 1, 1, 1, 1, 0, 0});
// The player at 15 seeds: behind, so no swap, now or later in the match.
constexpr HalfBoard kHumainQuinze = HalfBoard::fromRows({0, 0, 0, 0, 0, 0, 0, 3}, {2, 0, 0, 0, 0, 0, 0, 10});

struct Echange {
    const char* what;
    const Boss* boss;
    int loukouzaWins;
    bool dejaEchange;
    HalfBoard humain;
    bool echange;
};

class BoardSwap : public BossFixture, public ::testing::WithParamInterface<Echange> {};

TEST_P(BoardSwap, SwapsHoleForHoleOnceWhileTheBossIsLosing) {
    const Echange& t = GetParam();
    settings().setInt(keys::LoukouzaWins, t.loukouzaWins);
    demarrerBoss(*t.boss, Premier::Humain);
    poser(t.humain, kBossMene);
    aventure().coupJoueAvantChangement = t.dejaEchange ? 1 : 0;
    HalfBoard humain = t.humain;
    HalfBoard bot = kBossMene;
    board::playMove(humain, bot, {0, 7}, t.boss->mode);

    ASSERT_EQ(toucher(Side::Humain, {0, 7}), platform::PressResult::Pressed);
    ASSERT_TRUE(attendreFinDuCoup(Side::Humain));
    if (t.humain.total() <= 15) {
        EXPECT_TRUE(aventure().isHumainDejaMene);
    }
    // While it is shown, the swap says why in the boss's own words.
    const platform::GameObject* pourquoi = engine().findIncludingInactive(jeu::TexteEchange);
    EXPECT_EQ(pourquoi != nullptr, !t.boss->texteEchange.empty()) << t.what;
    EXPECT_EQ(pourquoi && pourquoi->activeInHierarchy(), t.echange) << t.what;
    if (pourquoi) {
        EXPECT_EQ(pourquoi->getComponent<platform::Text>()->text, t.boss->texteEchange) << t.what;
    }
    if (!t.echange) {
        EXPECT_EQ(plateau(Side::Humain), humain) << t.what;
        EXPECT_EQ(aventure().coupJoueAvantChangement, t.dejaEchange ? 1 : 0) << t.what;
        return;
    }
    EXPECT_EQ(plateau(Side::Humain), bot) << t.what;
    EXPECT_EQ(plateau(Side::Bot), humain) << t.what;
    // No empty turn message over the swap: the computer's turn is announced once the seeds have flown.
    driver.frames(1);
    EXPECT_NE(engine().findIncludingInactive(jeu::TextQuiJoueHumain)->getComponent<platform::Text>()->text, "");
    EXPECT_EQ(sons(*device, "sound8"), 1);
    EXPECT_EQ(aventure().coupJoueAvantChangement, 1);
    // The computer waits while the swap is shown, then plays.
    const double debutEchange = driver.now();
    ASSERT_TRUE(driver.advanceUntil([&] { return tp().moveUnderWay(); }, 30));
    EXPECT_GE(driver.now() - debutEchange, 7 + 1 + 1 - 0.05);
    EXPECT_FALSE(pourquoi->activeInHierarchy());
    ASSERT_TRUE(driver.advanceUntil([&] { return !tp().moveUnderWay(); }, 60));
    EXPECT_TRUE(viewShowsModel());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoardSwap,
    ::testing::Values(Echange{"griot", &bossGriot(), 1, false, kHumainMene, true},
                      Echange{"griot beaten thrice: given up", &bossGriot(), 4, false, kHumainMene, false},
                      Echange{"final boss", &bossBigBoss(), 9, false, kHumainMene, true},
                      Echange{"already swapped once", &bossBigBoss(), 1, true, kHumainMene, false},
                      Echange{"the player fell to 15", &bossGriot(), 1, false, kHumainQuinze, false},
                      Echange{"never the general", &bossGeneral(), 1, false, kHumainMene, false},
                      Echange{"never the merchant", &bossMarchand(), 1, false, kHumainMene, false}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

} // namespace
} // namespace semailles::match::testing
