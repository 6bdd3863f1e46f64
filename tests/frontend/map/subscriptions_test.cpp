// Zone alerts: subscribing, the markers, and what the map shows of them.
#include "map_fixture.h"

namespace semailles::frontend::testing {
namespace {

using platform::PressResult;

// Follows zone alerts from the button to the marker. A push id in the settings is what lets the
// map ask for its subscriptions and send new ones. A test opens the map, presses a flag to open
// that zone's panel, presses the subscribe or unsubscribe button, checks the post and scripts its
// answer. Markers and messages are read after two more frames, once the map has had time to apply
// the answer.
class Subscriptions : public MapFixture {
  protected:
    // Lists the marked zones in ascending order, so tests can compare it with an exact list and
    // catch a marker too many as well as one missing.
    std::vector<int> marques() {
        std::vector<int> shown;
        for (int n = 0; n < kNombreDeZones; ++n)
            if (driver.visible(carte::notifVerte(n))) shown.push_back(n);
        return shown;
    }
    // The map opens: the zones, then the subscriptions (they are asked for in that order).
    void ouvrirAbonne(const std::string& abonnements) {
        // A push id must already be in the settings: without it the map asks for no subscriptions,
        // and the second answer would have no request to meet.
        ouvrir();
        http->answerBody(enJson(carteInitiale()));
        http->answerBody(abonnements);
        driver.frames(2);
    }
};

TEST_F(Subscriptions, WithoutAPushIdNothingIsAskedOrSent) {
    ouvrirAvec(carteInitiale());
    ASSERT_EQ(driver.press(carte::drapeau(7)), PressResult::Pressed);
    ASSERT_EQ(driver.press(carte::BtnAbonner), PressResult::Pressed);
    EXPECT_EQ(messageCarte(), "Alerts need notifications, which this device has not set up yet.");
    ASSERT_EQ(driver.press(carte::BtnDesabonner), PressResult::Pressed);
    // Counts the posts of the whole test, so neither opening the map nor either button sent
    // anything about alerts.
    EXPECT_EQ(http->posts().size(), 1u) << "the zones only";
    EXPECT_TRUE(marques().empty());
}

// Without an account the backend refuses the subscriptions (403): opening the map says nothing of it,
// and "Alert me" says what is needed.
TEST_F(Subscriptions, ARefusalForWantOfAnAccountSaysWhatIsNeeded) {
    settings().setString(keys::idOneSignalJoueur, "mon-id");
    ouvrir();
    http->answerBody(enJson(carteInitiale()));
    http->answerBody("", 403);
    driver.frames(2);
    // Proves that the request did go out, so the silence checked next is how a refusal at opening
    // is treated.
    EXPECT_EQ(posts("getAllZonesSuscribed").size(), 1u);
    EXPECT_EQ(messageCarte(), "");
    ASSERT_EQ(driver.press(carte::drapeau(7)), PressResult::Pressed);
    ASSERT_EQ(driver.press(carte::BtnAbonner), PressResult::Pressed);
    http->answerBody("", 403);
    driver.frames(2);
    EXPECT_EQ(messageCarte(), "Alerts need an account: make one on the account screen.");
    EXPECT_TRUE(marques().empty());
}

TEST_F(Subscriptions, TheMapMarksTheZonesTheBackendHasForThisPushId) {
    settings().setString(keys::idOneSignalJoueur, "mon-id");
    // Zone 40 is outside the map's range of 0 to 31; it must not keep zones 3 and 9 from being
    // marked.
    ouvrirAbonne(R"([{"numero":3},{"numero":9},{"numero":40}])");
    EXPECT_EQ(posts("getAllZonesSuscribed"),
              std::vector<std::string>{"methode=getAllZonesSuscribed&idonesignal=mon-id"});
    EXPECT_EQ(marques(), (std::vector<int>{3, 9}));
}

TEST_F(Subscriptions, AfterSubscribingOnlyThatZoneIsMarkedUntilTheMapIsReopened) {
    settings().setString(keys::idOneSignalJoueur, "mon-id");
    // This setting makes the button post sabonnerAllZones; without it, as in a later test, the
    // same press posts sabonner.
    settings().setString(keys::alerteVertePaye, "oui");
    ouvrirAbonne(R"([{"numero":3}])");
    ASSERT_EQ(driver.press(carte::drapeau(7)), PressResult::Pressed);
    ASSERT_EQ(driver.press(carte::BtnAbonner), PressResult::Pressed);
    EXPECT_EQ(posts("sabonnerAllZones"),
              std::vector<std::string>{"methode=sabonnerAllZones&numero=7&idonesignal=mon-id&equipe=Rouge"});
    // The zone is stored as soon as the button is pressed, before the backend has answered.
    EXPECT_EQ(settings().getInt(keys::zoneNotification), 7);
    http->answerBody("True");
    driver.frames(2);
    // The marker of zone 3 goes and only the pressed zone shows, although the post was for all
    // zones; the full set appears at the next opening.
    EXPECT_EQ(marques(), std::vector<int>{7});
    EXPECT_EQ(messageCarte(), "Alert set: you will be warned when this zone is attacked.");
    // The message shows under the zone's panel, not over the zone's name.
    auto& e = driver.engine();
    const platform::GameObject *message = e.find(carte::PanelMessageCarte), *panneau = e.find(carte::PanelInfoZone);
    ASSERT_TRUE(message && panneau);
    // Screen y grows downwards, so the top edge is the centre minus half the height, and the
    // panel's bottom edge is its centre plus half.
    const float hautDuMessage = message->worldPosition().y - message->transform.size.y / 2;
    EXPECT_GE(hautDuMessage, panneau->worldPosition().y + panneau->transform.size.y / 2);
    EXPECT_LE(message->worldPosition().y + message->transform.size.y / 2, 720);
    // Builds [{"numero":0},{"numero":1}, and so on up to 31; the comma goes before each entry
    // except the first, where n is 0.
    std::string toutes = "[";
    for (int n = 0; n < kNombreDeZones; ++n)
        // Appended piece by piece: GCC 12 at -O3 reports a false -Wrestrict on the sum.
        toutes.append(n ? "," : "").append("{\"numero\":").append(std::to_string(n)).append("}");
    ouvrirAbonne(toutes + "]");
    EXPECT_EQ(marques().size(), 32u);
}

TEST_F(Subscriptions, OneZoneWithoutTheAllZonesItemAndUnsubscribing) {
    settings().setString(keys::idOneSignalJoueur, "mon-id");
    ouvrirAbonne("[]");
    ASSERT_EQ(driver.press(carte::drapeau(7)), PressResult::Pressed);
    ASSERT_EQ(driver.press(carte::BtnAbonner), PressResult::Pressed);
    // posts matches the method's whole name up to the '&', so a sabonnerAllZones post would not be
    // counted here.
    EXPECT_EQ(posts("sabonner"),
              std::vector<std::string>{"methode=sabonner&numero=7&idonesignal=mon-id&equipe=Rouge"});
    http->answerBody("True");
    driver.frames(2);
    ASSERT_EQ(driver.press(carte::BtnDesabonner), PressResult::Pressed);
    // The request carries the push id but no zone number, so it is not tied to the zone whose
    // panel is open.
    EXPECT_EQ(posts("retirerabonnement"),
              std::vector<std::string>{"methode=retirerabonnement&idonesignal=mon-id"});
    http->answerBody("True");
    driver.frames(2);
    EXPECT_TRUE(marques().empty());
}

TEST_F(Subscriptions, AFailedRequestSaysSoAndLeavesTheMarkers) {
    settings().setString(keys::idOneSignalJoueur, "mon-id");
    ouvrirAbonne(R"([{"numero":3}])");
    ASSERT_EQ(driver.press(carte::drapeau(7)), PressResult::Pressed);
    ASSERT_EQ(driver.press(carte::BtnAbonner), PressResult::Pressed);
    http->answerTransportFailure();
    driver.frames(2);
    // Zone 3 keeps its marker and zone 7 gains none: a press alone changes no marker, a successful
    // answer is needed.
    EXPECT_EQ(marques(), std::vector<int>{3});
    EXPECT_EQ(messageCarte(), "The server could not be reached: the map is not up to date.");
}

} // namespace
} // namespace semailles::frontend::testing
