// A defender who opened an attack alert joins the attack room through the in-process room service.
#include "frontend/accounts/init_notification.h"
#include "frontend/map/gestionnaire_attaque.h"
#include "frontend/map/salle_attaque_en_ligne.h"
#include "map_fixture.h"
#include "match/seams/online_match.h"

#include "frontend/menus/scene_names.h"
#include "platform/headless/rooms/in_process_rooms.h"

namespace semailles::frontend::testing {
namespace {

// Plays both sides of an attack room in one process: the fixture's own client is the attacker, and
// the engine in the driver gets a second client of the same service and plays the defender. SetUp
// leaves the engine on a start scene and has the attacker open a room for zone 12. The tests hand
// an alert to ouvrirAlerteAttaque, then run frames until the match scene is active or the wait
// runs out. What the defender learned from the room is read back from the settings and the match
// configuration.
class DefenderJoins : public ::testing::Test {
  protected:
    // Declared first because the attacker's client and the driver are initialised from it; members
    // are destroyed in reverse order, so the service also outlives both.
    platform::InProcessRoomService service;
    std::unique_ptr<platform::InProcessRoomsClient> attaquant = service.client();
    platform::HeadlessDriver driver{options()};

    // Runs while the fixture is still being constructed, as driver's initialiser, so it may use no
    // member declared after driver.
    platform::HeadlessOptions options() {
        platform::HeadlessOptions o;
        o.rooms = service.client();
        return o;
    }

    void SetUp() override {
        auto& e = driver.engine();
        e.registry().add("Depart", [](platform::Scene& scene) { scene.createObject("Menu"); });
        e.registry().add(kSceneJeu, [](platform::Scene& scene) { scene.createObject("Plateau"); });
        ASSERT_TRUE(driver.loadScene("Depart"));
        attaquant->connect(kVersionSalles, "joueur7", "joueur7");
        attendre([&] { return attaquant->state() == platform::RoomsState::Connected; });
        // The room's name is the zone number followed by the attacker's name, here "12joueur7",
        // which is what the alerts below carry.
        attaquant->createRoom(salleAttaque(12, "joueur7", match::Mode::Avion, 5, 2, match::typeAttque::Fleche, "Rouge"));
        attendre([&] { return attaquant->room() != nullptr; });
    }

    // Frames on both sides until the condition holds, a bounded number of times.
    bool attendre(const std::function<bool()>& condition) {
        // A condition that already holds costs no frame. After 200 turns the loop gives up, and
        // the condition is evaluated once more so that the last frame still counts.
        for (int i = 0; i < 200 && !condition(); ++i) {
            attaquant->poll();
            driver.frames(1);
        }
        return condition();
    }
    bool dansLeMatch() { return driver.engine().activeScene().name() == kSceneJeu; }
};

TEST_F(DefenderJoins, TheDefenderTakesTheAttacksVariantAndLayoutsAndPlaysTheZone) {
    auto& e = driver.engine();
    // Without a games-service name the defender is known by the push id the alert came through.
    e.settings().setString(progress::keys::idOneSignalJoueur, "push-defenseur");
    // This device's last launch was an attack of another zone.
    e.state<match::MatchConfig>().match = match::MatchSpec::mapAttack(3, match::actionOnline::Attaquer, match::typeAttque::Meteorite, 4);
    ouvrirAlerteAttaque(e, 12, "12joueur7");
    driver.frames(1);
    ASSERT_TRUE(attendre([&] { return dansLeMatch(); }));
    auto& settings = e.settings();
    EXPECT_EQ(settings.getString(progress::keys::modeNotification), "Avion");
    // The attacker made the room with 5 and 2; the defender must store them this way round.
    EXPECT_EQ(settings.getInt(progress::keys::planHumainMap), 5);
    EXPECT_EQ(settings.getInt(progress::keys::planBotMap), 2);
    const auto& config = e.state<match::MatchConfig>();
    EXPECT_TRUE(config.isOnline() && config.isRandom() && config.isModeMap());
    EXPECT_FALSE(config.isSinglePlayer());
    // Compared with a fresh defence of zone 12, so the zone 3 attack set above must have been
    // replaced.
    EXPECT_EQ(config.match, match::MatchSpec::mapDefence(12));
    EXPECT_EQ(config.match.action, match::actionOnline::Defendre);
    EXPECT_EQ(config.modeChoisi, board::Mode::Avion);
    // The attacker sees the newcomer through its own polling, so its player list may lag behind
    // the defender's change of scene.
    ASSERT_TRUE(attendre([&] { return attaquant->room()->players.size() == 2; }));
    EXPECT_EQ(attaquant->room()->name, "12joueur7");
}

TEST_F(DefenderJoins, AnAlertWhoseRoomIsGoneIsIgnored) {
    attaquant->leaveRoom();
    attendre([&] { return attaquant->room() == nullptr; });
    driver.engine().settings().setString(progress::keys::pseudoJoueurFromGoogle, "ama");
    ouvrirAlerteAttaque(driver.engine(), 12, "12joueur7");
    // A wait that is meant to fail uses all its 200 turns, which gives the defender time to
    // connect and look for the room.
    EXPECT_FALSE(attendre([&] { return dansLeMatch(); }));
    EXPECT_TRUE(driver.engine().rooms().inLobby()) << "it did look";
    EXPECT_FALSE(driver.engine().settings().hasKey(progress::keys::modeNotification));
}

TEST_F(DefenderJoins, AnotherDefenderWasFasterSoTheAlertIsDroppedAndTheNextOneIsFollowed) {
    auto rival = service.client();
    rival->connect(kVersionSalles, "rival", "rival");
    rival->joinRoom("12joueur7");
    // attendre polls the fixture's attacker and the engine but not this extra client, so the
    // condition has to poll it.
    ASSERT_TRUE(attendre([&] {
        rival->poll();
        return attaquant->room()->players.size() == 2;
    }));
    auto& e = driver.engine();
    e.settings().setString(progress::keys::pseudoJoueurFromGoogle, "ama");
    ouvrirAlerteAttaque(e, 12, "12joueur7");
    EXPECT_FALSE(attendre([&] { return dansLeMatch(); }));
    // The pending room name must be emptied, or the stale alert would still be there when the next
    // one comes.
    EXPECT_TRUE(e.state<InitNotificationState>().nomZoneFromOneSignal.empty());

    auto autre = service.client();
    autre->connect(kVersionSalles, "kofi", "kofi");
    autre->createRoom(salleAttaque(13, "kofi", match::Mode::NdiriNaMo, 1, 3, match::typeAttque::Eclair, "Bleu"));
    ASSERT_TRUE(attendre([&] {
        autre->poll();
        return autre->room() != nullptr;
    }));
    ouvrirAlerteAttaque(e, 13, "13kofi");
    EXPECT_EQ(e.findComponents<InitNotification>().size(), 1u) << "one component follows the alerts";
    ASSERT_TRUE(attendre([&] {
        autre->poll();
        return dansLeMatch();
    }));
    EXPECT_EQ(e.state<match::MatchConfig>().match, match::MatchSpec::mapDefence(13));
    // The setting holds "Ndiri", not the enumerator's name, so the two must not be assumed equal.
    EXPECT_EQ(e.settings().getString(progress::keys::modeNotification), "Ndiri");
    ASSERT_TRUE(attendre([&] {
        autre->poll();
        return autre->room()->players.size() == 2;
    }));
}

TEST_F(DefenderJoins, ARoomGoneBetweenTheListAndTheJoinIsNotMadeAgainByTheDefender) {
    auto& e = driver.engine();
    e.settings().setString(progress::keys::pseudoJoueurFromGoogle, "ama");
    ouvrirAlerteAttaque(e, 99, "99personne"); // connects and waits in the lobby
    ASSERT_TRUE(attendre([&] { return e.rooms().inLobby(); }));
    // No frame or poll runs between this call and the attacker's departure, which is what opens
    // the gap between list and join.
    ouvrirAlerteAttaque(e, 12, "12joueur7"); // the list that answers still holds the room...
    attaquant->leaveRoom();                  // ...which is gone before the defender's join arrives
    EXPECT_FALSE(attendre([&] { return dansLeMatch(); }));
    EXPECT_EQ(e.rooms().room(), nullptr) << "a defender never makes the attack room";
}

} // namespace
} // namespace semailles::frontend::testing
