// The tutorial's guided match on virtual time: its steps, the hidden next button, the designated moves and
// their variants, the achievement and the story that follows.
#include "match_fixture.h"
#include "recording_hooks.h"

#include "board/layouts.h"
#include "board/live_move.h"
#include "match/kinds/gestionnaire_tutoriel.h"
#include "match/kinds/texte_tutoriel.h"
#include "match/kinds/tutoriel_scene.h"
#include "match/seams/match_hooks.h"
#include "platform/engine/scene.h"

#include <memory>
#include <optional>
#include <utility>

namespace semailles::match::testing {
namespace {

using board::HalfBoard;
using board::Side;

class Tutorial : public MatchFixture {
  protected:
    std::shared_ptr<RecordingAchievements> achievements = std::make_shared<RecordingAchievements>();

    void SetUp() override {
        engine().state<MatchHooks>().achievements = achievements;
        registerTutorielPart2Scene(engine());
        engine().registry().add("Histoire", [](platform::Scene&) {});
    }

    void demarrerTutoriel() {
        driver.random().queueInt(0);
        ASSERT_TRUE(driver.loadScene(kSceneTutorielPart2));
        driver.frames(1);
    }

    GestionnaireTutoriel& guide() { return *engine().findComponents<GestionnaireTutoriel>(true).front(); }
    int etape() { return guide().indiceTexte; }

    // Waits for the next button (the one shown: there is never more than one) and presses it, once the
    // screen has been checked as the player sees it then.
    void suivant() {
        ASSERT_TRUE(driver.advanceUntil([&] { return driver.visible("BtnSuite") || driver.visible("BtnSuite2"); },
                                        10))
            << "at step " << etape();
        driver.advance(1.05); // a bubble sent to its anchor has arrived
        verifierMiseEnPage();
        const char* bouton = driver.visible("BtnSuite") ? "BtnSuite" : "BtnSuite2";
        ASSERT_EQ(driver.press(bouton), platform::PressResult::Pressed) << "at step " << etape();
    }

    // The object's rectangle on screen, when it shows.
    std::optional<std::pair<platform::Vec2, platform::Vec2>> rectangle(const std::string& nom) {
        const platform::GameObject* o = engine().findIncludingInactive(nom);
        if (!o || !o->activeInHierarchy()) return std::nullopt;
        const platform::Vec2 c = o->worldPosition();
        const platform::Vec2 d{o->transform.size.x / 2, o->transform.size.y / 2};
        return std::pair{platform::Vec2{c.x - d.x, c.y - d.y}, platform::Vec2{c.x + d.x, c.y + d.y}};
    }
    bool chevauchent(const std::string& a, const std::string& b) {
        const auto ra = rectangle(a), rb = rectangle(b);
        return ra && rb && ra->first.x < rb->second.x && rb->first.x < ra->second.x &&
               ra->first.y < rb->second.y && rb->first.y < ra->second.y;
    }

    // What the player must be able to read and press at this step.
    void verifierMiseEnPage() {
        EXPECT_FALSE(driver.visible("BtnSuite") && driver.visible("BtnSuite2")) << "two next buttons at step "
                                                                                 << etape();
        for (const char* bulle : {"BulleExplicative1", "BulleExplicative2", "Grand", "Petit"})
            for (const char* bouton : {"BtnSuite", "BtnSuite2"})
                EXPECT_FALSE(chevauchent(bulle, bouton)) << bulle << " over " << bouton << " at step " << etape();
        // The opponent's rows stay in sight: the guide talks about them.
        for (int r = 0; r < board::kRows; ++r)
            for (int c = 0; c < board::kColumns; ++c)
                EXPECT_FALSE(chevauchent("Grand", board::holeName(Side::Bot, {r, c})))
                    << "the big text over the opponent's hole " << r << c << " at step " << etape();
    }

    // Waits for designated hole i, plays it and waits for the guide to take the end of the move.
    void jouerTrouDesigne(int i) {
        const TrouDesigne& d = kTrousDesignes[i];
        const std::string cible = board::holeName(d.side, d.trou) + "V";
        ASSERT_TRUE(driver.advanceUntil([&] { return driver.visible(cible); }, 20)) << "hole " << i;
        const int avant = etape();
        verifierMiseEnPage();
        ASSERT_EQ(driver.press(cible), platform::PressResult::Pressed) << "hole " << i;
        driver.frames(1);
        EXPECT_EQ(driver.text("TextTrouAJouer"), "") << "the hole is played: its name goes, hole " << i;
        ASSERT_TRUE(driver.advanceUntil([&] { return etape() != avant; }, 60)) << "hole " << i;
    }

    // The position after a designated move by the rules, for the variant given.
    static std::pair<HalfBoard, HalfBoard> apres(const HalfBoard& mover, const HalfBoard& other,
                                                 board::HoleCoord h, board::Mode mode) {
        board::LiveMove move(mover, other, mode);
        move.start(h);
        move.finish();
        return {move.mover(), move.opponent()};
    }

    // The whole guided match, from its first text to the story.
    void parcourir() {
        demarrerTutoriel();
        suivant(); // 0: the sowing direction
        suivant(); // 1: the first hole
        jouerTrouDesigne(0);
        for (int i = 0; i < 5; ++i)
            suivant(); // 3 to 7: the bubbles on the first move, then the capture
        for (int i = 0; i < 4; ++i)
            suivant(); // 8 to 11: the capture's bubbles, then the second hole
        jouerTrouDesigne(1);
        for (int i = 0; i < 3; ++i)
            suivant(); // 13 to 15: the attack line, then the third hole
        jouerTrouDesigne(2);
        jouerTrouDesigne(3);
        suivant(); // 18: the story
        ASSERT_TRUE(driver.advanceUntil([&] { return engine().activeScene().name() == "Histoire"; }, 10));
    }
};

TEST_F(Tutorial, TheNextButtonHidesWhileEachTextIsRead) {
    demarrerTutoriel();
    EXPECT_EQ(driver.text("TextComp"), "game.part8text");
    EXPECT_EQ(driver.press("BtnSuite"), platform::PressResult::Hidden);
    driver.advance(kLectureTutoriel - 0.05);
    EXPECT_EQ(driver.press("BtnSuite"), platform::PressResult::Hidden);
    EXPECT_EQ(etape(), 0);
    driver.advance(0.1);
    EXPECT_EQ(driver.text("TextTapToContinue"), "game.taptocontinue");
    EXPECT_EQ(driver.press("BtnSuite"), platform::PressResult::Pressed);
    EXPECT_EQ(driver.text("TextComp"), "game.part9text");
    EXPECT_EQ(driver.press("BtnSuite"), platform::PressResult::Hidden);
}

TEST_F(Tutorial, NoHoleTakesATapUntilItIsDesignatedAndNoComputerMoves) {
    demarrerTutoriel();
    EXPECT_FALSE(driver.visible("TrouH06V"));
    EXPECT_FALSE(driver.visible("TrouIA05V"));
    suivant();
    suivant();
    ASSERT_TRUE(driver.advanceUntil([&] { return driver.visible("TrouH06V"); }, 10));
    EXPECT_EQ(driver.text("TextTrouAJouer"), "game.tuto.trouajouer h 0 6");
    EXPECT_FALSE(driver.visible("TrouH07V"));
    const HalfBoard bot = plateau(Side::Bot);
    driver.advance(60);
    EXPECT_EQ(plateau(Side::Bot), bot);
}

TEST_F(Tutorial, ANextPressWhileAHoleIsOfferedMovesOnWithoutTheMove) {
    demarrerTutoriel();
    suivant();
    suivant();
    ASSERT_TRUE(driver.advanceUntil([&] { return driver.visible("TrouH06V"); }, 10));
    const HalfBoard humain = plateau(Side::Humain);
    suivant();
    EXPECT_EQ(etape(), 3);
    EXPECT_EQ(driver.text("TextBulleExplicative1"), "game.complementtuto0");
    EXPECT_EQ(plateau(Side::Humain), humain);
}

TEST_F(Tutorial, TheDesignatedMovesTeachRelaysAndCapturesTheThirdInNdiriNaMoTheFourthInAvion) {
    demarrerTutoriel();
    HalfBoard humain = board::fixedLayout(board::Layout::Base, Side::Humain);
    HalfBoard bot = board::fixedLayout(board::Layout::Base, Side::Bot);
    suivant();
    suivant();
    jouerTrouDesigne(0);
    std::tie(humain, bot) = apres(humain, bot, {0, 6}, board::Mode::NdiriNaMo);
    EXPECT_EQ(plateau(Side::Humain), humain);
    for (int i = 0; i < 9; ++i)
        suivant();
    EXPECT_TRUE(isToMove(Side::Humain)) << "the guide gives the second move to the player";
    jouerTrouDesigne(1);
    std::tie(humain, bot) = apres(humain, bot, {1, 6}, board::Mode::NdiriNaMo);
    EXPECT_EQ(plateau(Side::Bot), bot);
    for (int i = 0; i < 3; ++i)
        suivant();
    jouerTrouDesigne(2);
    std::tie(bot, humain) = apres(bot, humain, {0, 5}, board::Mode::NdiriNaMo);
    EXPECT_EQ(plateau(Side::Humain), humain);
    EXPECT_EQ(plateau(Side::Bot), bot);
    EXPECT_EQ(config().modeChoisi, board::Mode::Avion);
    const auto ndiri = apres(humain, bot, {0, 4}, board::Mode::NdiriNaMo);
    jouerTrouDesigne(3);
    std::tie(humain, bot) = apres(humain, bot, {0, 4}, board::Mode::Avion);
    EXPECT_EQ(plateau(Side::Humain), humain);
    EXPECT_NE(plateau(Side::Humain), ndiri.first) << "the fourth move shows what Avion changes";
    EXPECT_EQ(driver.text("TextGrand"), "game.part15text");
    EXPECT_TRUE(driver.visible("SageG"));
}

TEST_F(Tutorial, ItEndsOnTheStoryAndEveryRunReportsTheAchievement) {
    parcourir();
    EXPECT_EQ(achievements->calls, std::vector<std::string>{"deblocageTutoriel"});
    parcourir();
    EXPECT_EQ(achievements->calls, (std::vector<std::string>{"deblocageTutoriel", "deblocageTutoriel"}));
}

// Left half way, for the map and then a classic match: nothing of the guided match is left in it.
TEST_F(Tutorial, AMatchAfterItIsNoTutorial) {
    demarrerTutoriel();
    suivant();
    config().match = MatchSpec::classic();
    demarrer(Premier::Humain);
    EXPECT_TRUE(engine().findComponents<GestionnaireTutoriel>(true).empty());
    ASSERT_TRUE(attendreTour(Side::Humain));
    ASSERT_EQ(toucher(Side::Humain, {0, 3}), platform::PressResult::Pressed);
    ASSERT_TRUE(attendreFinDuCoup(Side::Humain));
    // The computer answers, as in any match against it.
    ASSERT_TRUE(attendreTour(Side::Humain));
    EXPECT_EQ(engine().state<TraitementsState>().coupsDeLaPartie.size(), 2u);
}

} // namespace
} // namespace semailles::match::testing
