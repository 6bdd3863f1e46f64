/*
 * Checks the match scene as it stands just after its start: holes, labels, board image, buttons
 * and texts, for a match against the computer and for two players on one device. Stored settings
 * and the match kind are read when the scene starts, so a test writes them before demarrer and
 * looks at the objects afterwards. Texts appear as their translation keys, so a player's name and
 * a key may stand side by side. The last tests cover a failed lookup by name and the panel of the
 * rules.
 */
#include "match_fixture.h"

#include "board/layouts.h"
#include "match/model/un_trou.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "progress/settings_keys.h"

namespace semailles::match::testing {
namespace {

using board::Side;

// Walks the two rows of eight holes of both sides, 32 in all, and compares each object's name with
// the one board::holeName builds for that side and coordinate. Other code finds the holes by these
// names.
TEST_F(MatchFixture, TheSceneHasThirtyTwoNamedHolesLaidWithTheBaseLayout) {
    demarrer(Premier::Humain);
    for (Side side : {Side::Humain, Side::Bot}) {
        EXPECT_EQ(plateau(side), board::fixedLayout(board::Layout::Base, side));
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 8; ++c) {
                UnTrou* hole = cote(side).trou({r, c});
                ASSERT_NE(hole, nullptr);
                EXPECT_EQ(hole->gameObject().name(), board::holeName(side, {r, c}));
            }
    }
    // The counts are shown in bold: 32 seeds for each side, and 3 in the label of hole {0, 3}.
    EXPECT_TRUE(viewShowsModel());
    EXPECT_EQ(driver.text("NbPionHumainText"), "<b>32</b>");
    EXPECT_EQ(driver.text("NbPionHautIaText"), "<b>32</b>");
    EXPECT_EQ(driver.text("TH03"), "<b>3</b>");
    EXPECT_EQ(driver.text("TextIa"), "Zokwezo");
    EXPECT_EQ(driver.text("TextQuiJoueHumain"), "game.youstartplayer1");
    EXPECT_TRUE(isToMove(Side::Humain));
    EXPECT_FALSE(isToMove(Side::Bot));
}

namespace keys = progress::keys;

// Finds hidden objects too, and dereferences the result at once, so the name must exist in the
// scene. It is not match::objet, which gives null and logs an error for an unknown name and is
// called by its qualified name below.
platform::GameObject& objet(platform::Engine& e, std::string_view nom) { return *e.findIncludingInactive(nom); }

// With "N" stored the count labels are black instead of white, and with niveauSage at 1 the count
// button is there. That button is a switch: one press hides the seed counts of both sides, the
// next shows them again.
TEST_F(MatchFixture, TheStoredSkinLabelColourAndCountButtonApply) {
    settings().setString(keys::plateauSkin, "ébène");
    settings().setString(keys::couleurNbPion, "N");
    settings().setInt(keys::niveauSage, 1);
    demarrer(Premier::Humain);
    EXPECT_EQ(objet(engine(), "ImagePlateau").getComponent<platform::Image>()->sprite, "plateaux/ébène");
    EXPECT_EQ(objet(engine(), "TIA05").getComponent<platform::Text>()->color, platform::Color::black());
    ASSERT_EQ(driver.press("BoutonNiveauSage"), platform::PressResult::Pressed);
    EXPECT_FALSE(driver.visible("TH00"));
    EXPECT_FALSE(driver.visible("TIA17"));
    ASSERT_EQ(driver.press("BoutonNiveauSage"), platform::PressResult::Pressed);
    EXPECT_TRUE(driver.visible("TH00"));
}

// A stored name becomes part of the sprite path only if it is one of the boards: "ébène" gives
// "plateaux/ébène", while this value falls back to "plateaux/default".
TEST_F(MatchFixture, AStoredSkinThatIsNoBoardOfTheShopGivesTheDefaultBoard) {
    settings().setString(keys::plateauSkin, "../../etc/passwd");
    demarrer(Premier::Humain);
    EXPECT_EQ(objet(engine(), "ImagePlateau").getComponent<platform::Image>()->sprite, "plateaux/default");
}

// The counterpart of the stored settings above: with none of them the labels are white and the
// count button is hidden. Against the computer the bonus button shows and the bot's list of empty
// holes does not.
TEST_F(MatchFixture, WithoutPurchasesTheBoardIsTheDefaultOneInWhite) {
    demarrer(Premier::Humain);
    EXPECT_EQ(objet(engine(), "ImagePlateau").getComponent<platform::Image>()->sprite, "plateaux/default");
    EXPECT_EQ(objet(engine(), "TH05").getComponent<platform::Text>()->color, platform::Color::white());
    EXPECT_FALSE(driver.visible("BoutonNiveauSage"));
    EXPECT_TRUE(driver.visible("BoutonBonus"));
    EXPECT_FALSE(driver.visible("listeTrouVideBotS"));
}

TEST_F(MatchFixture, TwoPlayersTurnTheTopHalfTowardsTheSecondPlayer) {
    config().match = match::MatchSpec::twoPlayers();
    settings().setString(keys::pseudoJoueurFromGoogle, "Awa");
    demarrer(Premier::Humain);
    // What belongs to the top half is turned by 180 degrees so that a player sitting opposite can
    // read it; the bottom holes keep their rotation of 0.
    for (const char* nom : {"TrouIA00", "TIA00", "TrouIA17", "TIA17", "TextIa", "NbPionBasIaText", "NbPionHautIaText"})
        EXPECT_EQ(objet(engine(), nom).transform.rotation.z, 180) << nom;
    EXPECT_EQ(objet(engine(), "TrouH00").transform.rotation.z, 0);
    EXPECT_EQ(driver.text("TextHumain"), "Awa");
    EXPECT_EQ(driver.text("TextIa"), "game.player2");
    // The opening line stands on the second player's label yet names the first, Awa, as the one
    // who starts.
    EXPECT_EQ(driver.text("TextQuiJoueIa"), "Awagame.yourstart");
    // Score, gold and bonus are left out of a match between two people on one device.
    for (const char* nom : {"TextScoreFixe", "TextInfoScore", "TextGold", "IconeGold", "BoutonBonus"})
        EXPECT_FALSE(driver.visible(nom)) << nom;
    EXPECT_TRUE(driver.visible("listeTrouVideBotS"));
}

// The name is misspelt on purpose. The log is emptied first so that the single line counted comes
// from this lookup, not from the start of the scene.
TEST_F(MatchFixture, ALookupOfANameTheSceneLacksIsLoggedAsAnError) {
    demarrer(Premier::Humain);
    driver.log().lines.clear();
    EXPECT_TRUE(match::objet(engine(), "TextHumian") == nullptr);
    ASSERT_EQ(driver.log().lines.size(), 1u);
    EXPECT_EQ(driver.log().lines[0].level, platform::LogLevel::Error);
    EXPECT_EQ(driver.log().lines[0].text, std::string(kObjetAbsent) + "TextHumian");
    driver.log().lines.clear(); // seen: the fixture's own check would fail on it
}

TEST_F(MatchFixture, TheRulesPanelShowsEachRuleUnderItsHeadingAndClosesWithBack) {
    demarrer(Premier::Humain);
    driver.advance(6);
    ASSERT_EQ(driver.press("BoutonTutoRapide"), platform::PressResult::Pressed);
    EXPECT_EQ(driver.text("TextTutoRapide"), "game.encyclopedie.resumetuto");
    // A heading in bold, a line break, then the rule itself; the three rules share this form.
    EXPECT_EQ(driver.text("TextDeplacementTutoRapide"), "<b>game.deplacement</b>\ngame.deplacementtext");
    EXPECT_EQ(driver.text("TextCaptureTutoRapide"), "<b>game.capture</b>\ngame.capturetext");
    EXPECT_EQ(driver.text("TextModeCaptureTutoRapide"), "<b>game.modecapture</b>\ngame.modecapturetext");
    EXPECT_EQ(driver.text("TextFermerTutoRapide"), "game.back");
    // The board cannot be touched behind it.
    EXPECT_EQ(toucher(Side::Humain, {1, 3}), platform::PressResult::Blocked);
    ASSERT_EQ(driver.press("BoutonFermerTutoRapide"), platform::PressResult::Pressed);
    EXPECT_FALSE(driver.visible("PanelTutoRapide"));
}

} // namespace
} // namespace semailles::match::testing
