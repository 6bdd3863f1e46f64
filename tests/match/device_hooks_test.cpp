/*
 * Checks what a match asks of the device, namely sounds, keeping the screen awake and scene
 * changes, along with the pop-up, the pause menu, the undo button's hiding and the efficiency
 * figures. A single recording object stands in for the three device hooks, so a requested scene is
 * noted and not loaded, and a test can carry on in the same match after asking to leave it.
 */
#include "match_fixture.h"
#include "recording_hooks.h"

#include "match/rewards/efficiency_record.h"
#include "platform/engine/game_object.h"

#include <algorithm>
#include <memory>

namespace semailles::match::testing {
namespace {

using board::HalfBoard;
using board::Side;

class DeviceHooks : public MatchFixture {
protected:
    std::shared_ptr<RecordingDevice> device = std::make_shared<RecordingDevice>();
    // Done before demarrer, since the awake call and the sounds of the 64 seeds laid out belong to
    // the start of the match.
    void SetUp() override {
        auto& hooks = engine().state<MatchHooks>();
        hooks.sounds = device;
        hooks.screen = device;
        hooks.scenes = device;
    }
    int joues(std::string_view sound) {
        return static_cast<int>(std::count(device->sounds.begin(), device->sounds.end(), sound));
    }
};

TEST_F(DeviceHooks, TheScreenStaysAwakeAndSeedsSoundAsTheyLand) {
    demarrer(Premier::Humain);
    EXPECT_EQ(device->awake, 1);
    driver.advance(3);
    EXPECT_EQ(joues("sonpion"), 64); // the layout's seeds
    // (0,1) holds one seed and cannot be played: the press is accepted but gives only
    // sonImpossible. (0,4) holds five, hence five landings within 2.5 seconds, with no sound from
    // the computer's reply among them yet.
    const HalfBoard humain = HalfBoard::fromRows({0, 1, 0, 0, 5, 0, 0, 0}, {0, 0, 0, 0, 0, 2, 0, 0});
    poser(humain, HalfBoard::fromRows({0, 0, 0, 0, 0, 0, 0, 0}, {2, 0, 0, 0, 0, 0, 0, 2}));
    driver.advance(3);
    device->sounds.clear();
    ASSERT_EQ(toucher(Side::Humain, {0, 1}), platform::PressResult::Pressed);
    EXPECT_EQ(joues("sonImpossible"), 1);
    driver.advance(2);
    ASSERT_EQ(toucher(Side::Humain, {0, 4}), platform::PressResult::Pressed);
    driver.advance(2.5);
    EXPECT_EQ(joues("sonpion"), 5);
}

TEST_F(DeviceHooks, TheInformationPopUpSlidesInAndOutThenReturnsToTheMap) {
    demarrer(Premier::Humain);
    platform::GameObject& popup = *engine().findIncludingInactive("PopUpInfo");
    const float depart = popup.transform.position.y;
    tp().affichageInfoPopUp("game.networkloss", true);
    EXPECT_EQ(driver.text("TextPopUpInfo"), "<b>game.networkloss</b>");
    EXPECT_TRUE(driver.visible("BloqueurScene"));
    EXPECT_EQ(toucher(Side::Humain, {1, 7}), platform::PressResult::Blocked);
    driver.advance(1);
    EXPECT_FLOAT_EQ(popup.transform.position.y, depart + 110);
    driver.advance(3);
    EXPECT_FLOAT_EQ(popup.transform.position.y, depart);
    // Back at its starting height after 4 seconds, the pop-up is still active; by 7 it is hidden
    // and the scene unblocked, and the change to Map is requested only after that, by 7.5.
    EXPECT_TRUE(popup.activeSelf());
    driver.advance(3);
    EXPECT_FALSE(popup.activeSelf());
    EXPECT_FALSE(driver.visible("BloqueurScene"));
    EXPECT_TRUE(device->scenes.empty());
    driver.advance(0.5);
    EXPECT_EQ(device->scenes, std::vector<std::string>{"Map"});
}

TEST_F(DeviceHooks, APopUpWithoutReturnKeepsTheSceneBlocked) {
    demarrer(Premier::Humain);
    tp().affichageInfoPopUp("game.waitingfordecision", false);
    driver.advance(10);
    EXPECT_FALSE(driver.visible("PopUpInfo"));
    // With false as second argument the blocker outlasts the pop-up, and no scene is requested.
    EXPECT_TRUE(driver.visible("BloqueurScene"));
    EXPECT_TRUE(device->scenes.empty());
}

TEST_F(DeviceHooks, ThePauseMenusExitAndRestartConfirmations) {
    demarrer(Premier::Humain);
    ASSERT_EQ(driver.press("BoutonPause"), platform::PressResult::Pressed);
    ASSERT_EQ(driver.press("BoutonExit"), platform::PressResult::Pressed);
    EXPECT_EQ(driver.text("TextExit"), "game.suretoexit");
    ASSERT_EQ(driver.press("BoutonNonExit"), platform::PressResult::Pressed);
    EXPECT_FALSE(driver.visible("PanelExit"));
    ASSERT_EQ(driver.press("BoutonRestart"), platform::PressResult::Pressed);
    EXPECT_EQ(engine().timeScale(), 0);
    ASSERT_EQ(driver.press("BoutonOuiRestart"), platform::PressResult::Pressed);
    // The request is only recorded, so the same panels are still there for the presses that
    // follow.
    EXPECT_EQ(device->scenes, std::vector<std::string>{"Jeu"});
    ASSERT_EQ(driver.press("BoutonNonRestart"), platform::PressResult::Pressed);
    ASSERT_EQ(driver.press("BoutonExit"), platform::PressResult::Pressed);
    ASSERT_EQ(driver.press("BoutonOuiExit"), platform::PressResult::Pressed);
    EXPECT_EQ(device->scenes, (std::vector<std::string>{"Jeu", "Map"}));
    EXPECT_EQ(engine().timeScale(), 1);
}

TEST_F(MatchFixture, TheUndoButtonGoesWhenThePlayersMoveStarts) {
    demarrer(Premier::Humain);
    engine().findIncludingInactive("BoutonUndo")->setActive(true);
    ASSERT_EQ(toucher(Side::Humain, {0, 3}), platform::PressResult::Pressed);
    // Checked right after the press: the button goes when the move begins, not when it ends.
    EXPECT_FALSE(driver.visible("BoutonUndo"));
}

TEST_F(MatchFixture, ThePlayersEfficiencyIsGradedAgainstTheHint) {
    demarrer(Premier::Humain);
    ASSERT_EQ(toucher(Side::Humain, {0, 3}), platform::PressResult::Pressed);
    const auto& humain = cote(Side::Humain);
    ASSERT_EQ(humain.listCoupJoue, (std::vector<std::string>{"0", "TrouH03"}));
    ASSERT_EQ(humain.listMeilleurCoup.size(), 2u);
    const bool suivi = humain.listMeilleurCoup[1] == "TrouH03";
    // Both lists open with "0", so index 1 is the first move. One move that follows the hint gives
    // 66.67, not 100, and any other gives 0; the computer has not moved yet and stays at 0.
    EXPECT_FLOAT_EQ(efficaciteH(engine()), suivi ? 66.67f : 0.0f);
    EXPECT_FLOAT_EQ(efficaciteBot(engine()), 0.0f);
}

} // namespace
} // namespace semailles::match::testing
