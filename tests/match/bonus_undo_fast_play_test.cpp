/*
 * Plays matches on virtual time to check three aids for the player: a hint behind a gauge that has
 * to fill, the undo button, and fast play. Each test puts gauge level, undo count or gold into the
 * settings where it needs them, starts the match with demarrer, then acts through driver or tp()
 * and reads back settings, boards and scene. Which wait comes before a snapshot decides whether it
 * holds the position before or after the computer's reply.
 */
#include "match_fixture.h"

#include "ai/pickers.h"
#include "match/turn/bot_player.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "progress/settings_keys.h"

namespace semailles::match::testing {
namespace {

namespace keys = progress::keys;
using board::HalfBoard;
using board::Side;

const platform::Color kTeinte{0x31 / 255.0f, 0x83 / 255.0f, 0xC1 / 255.0f, 1};

// The player well ahead on seeds; the computer keeps playable holes and cannot capture back at once.
const HalfBoard kHumainDevant = HalfBoard::fromRows({0, 0, 0, 0, 0, 0, 0, 2}, {2, 2, 2, 2, 2, 2, 2, 2});
// With kHumainDevant this makes 18 seeds against 8, a lead that has to last through the five moves
// of the gauge test.
const HalfBoard kBotDerriere = HalfBoard::fromRows({0, 0, 0, 0, 0, 0, 0, 0}, {2, 2, 2, 2, 0, 0, 0, 0});

class Bonus : public MatchFixture {
protected:
    platform::Image& jauge() { return *engine().findIncludingInactive("BoutonBonus")->getComponent<platform::Image>(); }
    // One move of the player and the computer's reply.
    void unTour(board::HoleCoord hole) {
        // Returns once the player's move is over, before the computer has replied: the reply is
        // waited for by the next call, or by the caller. A failed ASSERT here leaves only this
        // helper.
        ASSERT_TRUE(attendreTour(Side::Humain));
        ASSERT_EQ(toucher(Side::Humain, hole), platform::PressResult::Pressed);
        ASSERT_TRUE(attendreFinDuCoup(Side::Humain));
    }
};

TEST_F(Bonus, FiveMovesAheadOnSeedsFillTheGauge) {
    demarrer(Premier::Humain);
    poser(kHumainDevant, kBotDerriere);
    float attendu = 0;
    for (int i = 0; i < 5; ++i) {
        unTour(ai::iaTresFacile(plateau(Side::Humain)));
        ASSERT_GT(plateau(Side::Humain).total(), plateau(Side::Bot).total());
        attendu += 0.2f;
        EXPECT_NEAR(settings().getFloat(keys::jaugeHumain), attendu, 1e-6);
    }
    EXPECT_EQ(settings().getFloat(keys::jaugeHumain), 1.0f);
    EXPECT_EQ(jauge().fillAmount, 1.0f);
}

TEST_F(Bonus, AFullGaugeShowsTheHintForThreeSecondsAndDrainsInTenSeconds) {
    settings().setFloat(keys::jaugeHumain, 1);
    demarrer(Premier::Humain);
    ASSERT_TRUE(driver.interactable("BoutonBonus"));
    const board::HoleCoord hint = meilleurCoupHumain(engine(), 6);
    auto& image = *cote(Side::Humain).trou(hint)->gameObject().getComponent<platform::Image>();
    ASSERT_EQ(driver.press("BoutonBonus"), platform::PressResult::Pressed);
    EXPECT_EQ(image.color, kTeinte);
    EXPECT_FALSE(driver.interactable("BoutonBonus"));
    driver.advance(3);
    EXPECT_EQ(image.color, platform::Color::white());
    // One press starts two timers: after 3 seconds the tint is gone while the drain still runs.
    // The next 7.1 seconds bring the total to 10.1, just past its end.
    EXPECT_GT(settings().getFloat(keys::jaugeHumain), 0.0f);
    driver.advance(7.1);
    EXPECT_LE(jauge().fillAmount, 0.0f);
    EXPECT_EQ(settings().getFloat(keys::jaugeHumain), 0.0f);
}

TEST_F(Bonus, AGaugeBelowFullGivesNoHintAndKeepsItsFill) {
    settings().setFloat(keys::jaugeHumain, 0.8f);
    demarrer(Premier::Humain);
    ASSERT_EQ(driver.press("BoutonBonus"), platform::PressResult::NotInteractable);
    // The refused press never reaches these methods, so they are called directly to show that they
    // do nothing below a full gauge. A ten-second drain would be visible after one second.
    tp().afficherMeilleurCoup();
    tp().decreaseJaugeBonus();
    driver.advance(1);
    EXPECT_FLOAT_EQ(jauge().fillAmount, 0.8f);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 8; ++c)
            EXPECT_EQ(cote(Side::Humain).trou({r, c})->gameObject().getComponent<platform::Image>()->color,
                      platform::Color::white());
}

TEST_F(Bonus, UndoRestoresThePositionBeforeThePlayersLastMove) {
    demarrer(Premier::Humain);
    const HalfBoard humain = plateau(Side::Humain);
    const HalfBoard bot = plateau(Side::Bot);
    unTour({0, 3});
    ASSERT_TRUE(attendreTour(Side::Humain));
    ASSERT_TRUE(driver.visible("BoutonUndo"));
    EXPECT_EQ(settings().getInt(keys::nbEssaiUndo), 1);
    ASSERT_EQ(driver.press("BoutonUndo"), platform::PressResult::Pressed);
    // Both halves return to the snapshots taken before {0, 3}, so one press takes back the
    // computer's reply together with the player's move.
    EXPECT_EQ(plateau(Side::Humain), humain);
    EXPECT_EQ(plateau(Side::Bot), bot);
    EXPECT_TRUE(isToMove(Side::Humain));
    EXPECT_TRUE(viewShowsModel());
    EXPECT_EQ(driver.text("NbPionHumainText"), "<b>32</b>");
}

TEST_F(Bonus, UndoBelongsToTheMatchItWasSavedIn) {
    demarrer(Premier::Humain);
    unTour({0, 3});
    ASSERT_TRUE(attendreTour(Side::Humain));
    ASSERT_TRUE(driver.visible("BoutonUndo"));

    // A new match that the computer opens: nothing of the last match to undo before the player has moved.
    driver.random().queueInt(0);
    driver.random().queueInt(static_cast<int>(Premier::Bot));
    ASSERT_TRUE(driver.loadScene(kSceneJeu));
    const HalfBoard bot = plateau(Side::Bot);
    ASSERT_TRUE(attendreTour(Side::Humain));
    EXPECT_FALSE(driver.visible("BoutonUndo"));
    EXPECT_EQ(settings().getInt(keys::nbEssaiUndo), 1);

    const HalfBoard humain = plateau(Side::Humain);
    // Taken after the computer's opening move. Undo must return to this position, not to bot, the
    // layout before that opening; the final EXPECT_NE tells the two apart.
    const HalfBoard avantReponse = plateau(Side::Bot);
    // The computer's opening may have changed the player's side, so the hole is searched for. The
    // loop relies on at least one hole being playable.
    int jouable = 0;
    while (!board::isPlayable(humain, board::holeAtScan(jouable))) ++jouable;
    unTour(board::holeAtScan(jouable));
    ASSERT_TRUE(attendreTour(Side::Humain));
    ASSERT_EQ(driver.press("BoutonUndo"), platform::PressResult::Pressed);
    EXPECT_EQ(plateau(Side::Humain), humain);
    EXPECT_EQ(plateau(Side::Bot), avantReponse);
    EXPECT_NE(plateau(Side::Bot), bot);
}

struct UndoCase {
    const char* what;
    int essais;
    bool achete;
    bool montre;
    friend void PrintTo(const UndoCase& c, std::ostream* os) { *os << c.what; }
};

class UndoLimit : public Bonus, public ::testing::WithParamInterface<UndoCase> {};

TEST_P(UndoLimit, TheUndoButtonShowsElevenTimesUnlessBought) {
    const UndoCase& t = GetParam();
    settings().setInt(keys::nbEssaiUndo, t.essais);
    if (t.achete) settings().setInt(keys::undo, 1);
    demarrer(Premier::Humain);
    unTour({0, 3});
    ASSERT_TRUE(attendreTour(Side::Humain));
    EXPECT_EQ(driver.visible("BoutonUndo"), t.montre) << t.what;
    // Each showing adds one, bought or not: 10 becomes 11, 11 stays 11 with the button hidden, and
    // 30 becomes 31 when the undo is bought.
    EXPECT_EQ(settings().getInt(keys::nbEssaiUndo), t.essais + (t.montre ? 1 : 0)) << t.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, UndoLimit,
                         ::testing::Values(UndoCase{"the eleventh showing", 10, false, true},
                                           UndoCase{"past the eleventh", 11, false, false},
                                           UndoCase{"bought", 30, true, true}));

struct FastCase {
    const char* what;
    int gold;
    int goldApres;
    friend void PrintTo(const FastCase& c, std::ostream* os) { *os << c.what; }
};

class FastPlay : public MatchFixture, public ::testing::WithParamInterface<FastCase> {};

// Fast play comes on in each case, even without gold; the balance only decides whether five are
// taken. From 6 they are, leaving 1, but not from exactly 5, so the charge needs more than five.
TEST_P(FastPlay, ADoubleTapTurnsItOnForFiveGoldWhenTheBalanceAllows) {
    const FastCase& t = GetParam();
    settings().setInt(keys::tempsAcceleration, 1);
    settings().setInt(keys::nbGold, t.gold);
    demarrer(Premier::Humain);
    driver.tap({640, 700}, 2);
    EXPECT_TRUE(tp().isAccelerationEnabled());
    EXPECT_EQ(settings().getInt(keys::nbGold), t.goldApres) << t.what;
    // Off again, free of charge.
    driver.tap({640, 700}, 2);
    EXPECT_FALSE(tp().isAccelerationEnabled());
    EXPECT_EQ(settings().getInt(keys::nbGold), t.goldApres) << t.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, FastPlay,
                         ::testing::Values(FastCase{"plenty", 100, 95}, FastCase{"six", 6, 1},
                                           FastCase{"exactly five", 5, 5}, FastCase{"none", 0, 0}));

// The same double tap as in FastPlay, but tempsAcceleration is not set to 1: the gesture then does
// nothing, however much gold there is.
TEST_F(MatchFixture, FastPlayNeedsToBeBought) {
    settings().setInt(keys::nbGold, 100);
    demarrer(Premier::Humain);
    driver.tap({640, 700}, 2);
    EXPECT_FALSE(tp().isAccelerationEnabled());
    EXPECT_EQ(settings().getInt(keys::nbGold), 100);
}

} // namespace
} // namespace semailles::match::testing
