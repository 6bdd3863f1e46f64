// Opening the map: the start list, the team, the zones as the backend has them, the scores sent.
#include "frontend/map/animation_carte.h"
#include "map_fixture.h"

#include "match/seams/online_match.h"

namespace semailles::frontend::testing {
namespace {

using platform::PressResult;

// Checks what the map does when its scene opens, with the backend scripted: a test inspects the
// posts, answers them by hand, runs a few frames and reads the flags, panels and settings. Stored
// victories are posted ahead of the zone request, and a player without a team gets one before the
// zones are asked for. Opening the map again reloads the scene on the same engine, so settings
// carry over between openings. Time is virtual, so messages, celebrations and the bird's long
// flights are passed with driver.advance.
class MapUpdate : public MapFixture {};

TEST_F(MapUpdate, TheStartReadiesTheRoomService) {
    ouvrir();
    EXPECT_EQ(room->prepared, 1);
    // No zone can be launched before the backend has answered.
    EXPECT_EQ(driver.press(carte::drapeau(3)), PressResult::NotInteractable);
    EXPECT_TRUE(driver.visible(carte::ImageChargement));
    repondreZones(carteInitiale());
    EXPECT_EQ(driver.press(carte::drapeau(3)), PressResult::Pressed);
    EXPECT_FALSE(driver.visible(carte::ImageChargement));
}

TEST_F(MapUpdate, ANewPlayerIsGivenATeamByTheBackend) {
    // The fixture's SetUp puts every player in the red team; removing the key is what makes this
    // one new.
    settings().deleteKey(keys::blason);
    ouvrir();
    ASSERT_EQ(posts("getDernierProfil").size(), 1u);
    EXPECT_TRUE(posts("getAllInfoZone").empty()) << "the zones wait for the team";
    http->answerBody(R"([{"nomequipe":"Rouge"}])");
    driver.frames(2);
    EXPECT_EQ(settings().getString(keys::blason), "Rouge");
    EXPECT_EQ(sprite(carte::Blason), "map/iconjourouge");
    EXPECT_EQ(posts("getAllInfoZone").size(), 1u);
}

TEST_F(MapUpdate, WithoutATeamTheMapStaysShutAndSaysWhy) {
    settings().deleteKey(keys::blason);
    ouvrir();
    http->answerTransportFailure();
    driver.frames(2);
    EXPECT_FALSE(settings().hasKey(keys::blason));
    EXPECT_EQ(messageCarte(), "The server could not be reached: the map is not up to date.");
    EXPECT_TRUE(posts("getAllInfoZone").empty());
    EXPECT_FALSE(driver.interactable(carte::drapeau(0)));
    // By 3.1 s the message has gone, and so has the loading picture, although no zones ever came.
    driver.advance(3.1);
    EXPECT_EQ(messageCarte(), "");
    EXPECT_FALSE(driver.visible(carte::ImageChargement));
}

TEST_F(MapUpdate, ZonesThatCannotBeReadLeaveEveryFlagDisabled) {
    auto zones = carteInitiale();
    // Leaves 31 records where the map expects 32: a list that parses but is incomplete must be
    // refused just like the answer that is not JSON.
    zones.pop_back();
    for (const std::string& answer : {enJson(zones), std::string("<html>busy</html>")}) {
        ouvrir();
        http->answerBody(answer);
        driver.frames(2);
        EXPECT_FALSE(driver.interactable(carte::drapeau(5))) << answer.substr(0, 20);
        EXPECT_EQ(messageCarte(), "The server could not be reached: the map is not up to date.");
    }
}

TEST_F(MapUpdate, TheOfferFollowsThePlayersTeamAndTheZonesHolder) {
    settings().setString(keys::blason, "Bleu");
    auto zones = carteInitiale();
    zones[12].royaumeactuelle = "Rouge"; // Pont des Pêcheurs, a blue home zone
    ouvrirAvec(zones);
    struct Vu {
        int zone;
        const char* action;
        const char* difficulte;
    };
    // The player is blue. Zone 13 is blue and still held by blue, so it is defended; zone 12 is
    // blue's but held by red, so it is retaken; zone 2 is held by its red home team, so it is
    // attacked.
    for (const auto& v : {Vu{13, "Defend", "Difficulty: <b>2</b>"}, Vu{12, "Retake", "Difficulty: <b>1</b>"},
                          Vu{2, "Attack", "Difficulty: <b>3</b>"}}) {
        ASSERT_EQ(driver.press(carte::drapeau(v.zone)), PressResult::Pressed);
        EXPECT_EQ(driver.text(carte::BtnActionZone), v.action) << v.zone;
        EXPECT_EQ(driver.text(carte::TextDifficulte), v.difficulte) << v.zone;
        EXPECT_EQ(driver.text(carte::TextNomZone), zone(v.zone).nom);
        ASSERT_EQ(driver.press(carte::BtnFermerZone), PressResult::Pressed);
    }
    EXPECT_EQ(zone(12).niveauEnCours, zone(12).niveauReprise);
}

TEST_F(MapUpdate, ALockedZoneShowsItsHomeTeamsLockedFlagWhoeverHoldsIt) {
    auto zones = carteInitiale();
    zones[13].royaumeactuelle = "Rouge";
    zones[13].isactiver = "false";
    zones[14].isactiver = "false";
    ouvrirAvec(zones);
    // Zone 13 is locked and held by red, zone 14 is locked and held by blue, and both show the
    // blue locked flag. Zone 12 stays open and keeps the plain one.
    EXPECT_EQ(sprite(carte::drapeau(13)), "map/flagbleuG");
    EXPECT_EQ(sprite(carte::drapeau(14)), "map/flagbleuG");
    EXPECT_EQ(sprite(carte::drapeau(12)), "map/flagbleu");
    ASSERT_EQ(driver.press(carte::drapeau(13)), PressResult::Pressed);
    EXPECT_EQ(driver.text(carte::BtnActionZone), "Locked");
    EXPECT_EQ(driver.press(carte::BtnActionZone), PressResult::NotInteractable);
    // Unlike the flag, the summary names the real holder; the untouched gauge of 1 reads as 100%.
    EXPECT_EQ(zone(13).resume(), "Champs de Mil — Red 100% — Locked");
}

TEST_F(MapUpdate, AZoneUnderThreatBurnsFromAGaugeOf04Down) {
    auto zones = carteInitiale();
    // The limit is inclusive: 0.4 burns and 0.41 does not. Zone 6 covers an empty gauge, and zone
    // 7 keeps the full one.
    zones[4].etatjauge = 0.4;
    zones[5].etatjauge = 0.41;
    zones[6].etatjauge = 0;
    ouvrirAvec(zones);
    EXPECT_TRUE(driver.visible(carte::flamme(4)));
    EXPECT_FALSE(driver.visible(carte::flamme(5)));
    EXPECT_TRUE(driver.visible(carte::flamme(6)));
    EXPECT_FALSE(driver.visible(carte::flamme(7)));
}

TEST_F(MapUpdate, AConquestIsCelebratedOncePerConquest) {
    auto zones = carteInitiale();
    zones[4].royaumeactuelle = "Rouge";
    const std::string cle = keys::zoneCelebration("Gué de Kisoko", 4);
    ouvrirAvec(zones);
    EXPECT_TRUE(driver.visible(carte::celebration(4)));
    EXPECT_EQ(settings().getString(cle), "true");
    driver.advance(5.1);
    EXPECT_FALSE(driver.visible(carte::celebration(4)));
    ouvrirAvec(zones);
    EXPECT_FALSE(driver.visible(carte::celebration(4))) << "already celebrated";
    // With the zone back in its home team's hands the setting is rewritten to "false" rather than
    // deleted, which rearms the celebration.
    ouvrirAvec(carteInitiale());
    EXPECT_EQ(settings().getString(cle), "false") << "back home: the next conquest is celebrated again";
    // Zone 6 was never conquered here, yet it gets the same "false" as a zone that was lost again.
    EXPECT_EQ(settings().getString(keys::zoneCelebration("Lac Talimbi", 6)), "false");
}

struct ScoreCase {
    // Used as the test's name by the generator below, so GoogleTest needs it to be unique and free
    // of spaces and punctuation.
    const char* what;
    bool restart; // the attack type was lost with the process: Fleche
    match::typeAttque type;
    int victoires;
    const char* blason;
    std::string form;
    // Null when no sound is expected.
    const char* sound;
    int vibrations;
};

class ScoreSent : public MapUpdate, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(ScoreSent, StoredMapVictoriesAreSentOnceWithTheAttacksBonus) {
    const auto& c = GetParam();
    // In the restart case the attack type is left unset, so the bonus has to come from the
    // default.
    if (!c.restart) engine().state<match::MapMatch>().attaqueDuScore = c.type;
    settings().setString(keys::blason, c.blason);
    settings().setInt(keys::scoreMapZone, c.victoires);
    settings().setInt(keys::numZoneEnCours, 12);
    ouvrir();
    EXPECT_EQ(http->posts().front().body, c.form);
    EXPECT_TRUE(settings().hasKey(keys::scoreMapZone)) << "kept until the backend answers";
    // Checked before any answer is given: sound and vibration do not wait for the backend.
    EXPECT_EQ(device->sounds, c.sound ? std::vector<std::string>{c.sound} : std::vector<std::string>{});
    EXPECT_EQ(vibration->count, c.vibrations);
    http->answerBody("True");
    repondreZones(carteInitiale());
    driver.frames(1);
    EXPECT_FALSE(settings().hasKey(keys::scoreMapZone));
    EXPECT_FALSE(settings().hasKey(keys::numZoneEnCours));
    // Fleche and Eclair show an effect over the attacked zone for about five seconds; a meteorite
    // shows none there.
    const bool effet = c.type != match::typeAttque::Meteorite;
    EXPECT_EQ(driver.visible(carte::effet(12)), effet);
    EXPECT_FALSE(driver.visible(carte::effet(11)));
    driver.advance(5.1);
    EXPECT_FALSE(driver.visible(carte::effet(12)));
    ouvrir();
    // "methode=" is 8 characters long, so the cut runs from there to the first '&' and yields, for
    // example, "incScoreRougeZone". The count covers both openings, so a second sending would make
    // it 2.
    EXPECT_EQ(posts(c.form.substr(8, c.form.find('&') - 8)).size(), 1u) << "sent once";
}

// The increment is the stored victories plus one bonus for the attack type, not one per victory: 2
// + 5 = 7 for Eclair, 3 + 1 = 4 for Fleche, 1 + 10 = 11 for the meteorite.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScoreSent,
    ::testing::Values(ScoreCase{"TwoEclairVictoriesMakeOneIncrementOf7", false, match::typeAttque::Eclair, 2,
                                "Rouge", "methode=incScoreRougeZone&numero=12&inc=7", "3083", 1},
                      ScoreCase{"AfterARestartTheBonusIsFleches", true, match::typeAttque::Fleche, 3, "Bleu",
                                "methode=incScoreBleuZone&numero=12&inc=4", "1427", 0},
                      ScoreCase{"AMeteoriteShakesEveryFlag", false, match::typeAttque::Meteorite, 1, "Bleu",
                                "methode=incScoreBleuZone&numero=12&inc=11", nullptr, 1}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(MapUpdate, TheBirdFliesOutRestsAndComesBackOneFlightAtATime) {
    // The zone request is left unanswered throughout, so the bird's flight does not depend on the
    // backend.
    ouvrir();
    auto& oiseau = *driver.find(carte::Oiseau);
    const auto depart = oiseau.transform.position;
    driver.advance(120);
    EXPECT_GT(oiseau.transform.position.x, depart.x + 300);
    EXPECT_EQ(oiseau.transform.scale.x, 1);
    // Running total 241 s: the outward flight has ended. The bird already faces back while it
    // rests, and is still in place at 245 s.
    driver.advance(121);
    const auto arrivee = oiseau.transform.position;
    EXPECT_FLOAT_EQ(arrivee.x, 380);
    EXPECT_EQ(oiseau.transform.scale.x, -1) << "turned round";
    driver.advance(4);
    EXPECT_FLOAT_EQ(oiseau.transform.position.x, arrivee.x) << "resting";
    // Running total 486 s: back at the start. It keeps facing that way until the next departure
    // turns it round again.
    driver.advance(241);
    EXPECT_FLOAT_EQ(oiseau.transform.position.x, depart.x);
    driver.advance(200); // 486 + 200: still 39 s before the next flight
    EXPECT_FLOAT_EQ(oiseau.transform.position.x, depart.x);
    EXPECT_EQ(oiseau.transform.scale.x, -1);
    driver.advance(40); // past 725 s: the next flight is on its way
    EXPECT_GT(oiseau.transform.position.x, depart.x);
    EXPECT_EQ(oiseau.transform.scale.x, 1);
}

} // namespace
} // namespace semailles::frontend::testing
