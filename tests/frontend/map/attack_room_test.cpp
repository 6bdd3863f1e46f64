// The attack room over the in-process room service: the map connects as it opens, an attack joins or
// creates its room under the attacker's name and plays the match scene, and a room that cannot be had
// still gives the match that was paid for.
#include "frontend/map/salle_attaque_en_ligne.h"
#include "map_fixture.h"

#include "frontend/menus/scene_names.h"
#include "platform/headless/rooms/in_process_rooms.h"

namespace semailles::frontend::testing {
namespace {

using platform::PressResult;
using platform::RoomValue;

class AttackRoom : public ::testing::Test {
  protected:
    platform::InProcessRoomService service;
    std::unique_ptr<platform::InProcessRoomsClient> voisin = service.client(); // another player's device
    platform::ScriptedHttpClient* http = nullptr;
    platform::HeadlessDriver driver{options(true)};

    platform::HeadlessOptions options(bool avecSalles) {
        auto o = avecHttp(http);
        if (avecSalles) o.rooms = service.client();
        return o;
    }
    platform::Engine& engine() { return driver.engine(); }
    platform::SettingsStore& settings() { return engine().settings(); }

    void SetUp() override { preparer(driver); }

    void preparer(platform::HeadlessDriver& d) {
        auto& e = d.engine();
        preparerCarte(e, "http://backend.test/connectunity/joueur.php");
        e.provide<MapServices>().salle = std::make_shared<SalleAttaqueEnLigne>(e);
        e.registry().add(kSceneJeu, [](platform::Scene& scene) { scene.createObject("Plateau"); });
        e.settings().setString(keys::blason, "Rouge");
        e.settings().setInt(keys::nbGold, 100);
        e.settings().setInt(keys::kpa, 3);
    }

    // Frames on both devices until the condition holds, a bounded number of times.
    bool attendre(platform::HeadlessDriver& d, const std::function<bool()>& condition) {
        for (int i = 0; i < 200 && !condition(); ++i) {
            voisin->poll();
            d.frames(1);
        }
        return condition();
    }
    // Opens the map with its zones and launches an Eclair on the blue border zone 12.
    void attaquer(platform::ScriptedHttpClient& h, platform::HeadlessDriver& d) {
        ASSERT_TRUE(d.loadScene(kSceneCarte));
        attaquerSurLaCarte(h, d);
    }
    void attaquerSurLaCarte(platform::ScriptedHttpClient& h, platform::HeadlessDriver& d) {
        h.answerBody(enJson(carteInitiale()));
        d.frames(2);
        for (int draw : {5, 0, 1})
            d.random().queueInt(draw); // both layouts, then the variant
        ASSERT_EQ(d.press(carte::drapeau(12)), PressResult::Pressed);
        ASSERT_EQ(d.press(carte::BtnActionZone), PressResult::Pressed);
        ASSERT_EQ(d.press(carte::BtnEclair), PressResult::Pressed);
    }
    bool dansLeMatch(platform::HeadlessDriver& d) { return d.engine().activeScene().name() == kSceneJeu; }
};

TEST_F(AttackRoom, TheMapConnectsAndTheAttackersRoomIsListedWithWhatADefenderNeeds) {
    struct Cas {
        const char* pseudo;
        const char* pushId;
        const char* identite;
        const char* salle;
        const char* profil = ""; // the name of an account made with a password
    };
    // Without a games-service name the player is known by its account's name, else by the push id alerts
    // reach it through.
    for (const Cas& c : {Cas{"joueur7", "push-7", "joueur7", "12joueur7"}, Cas{"", "push-9", "push-9", "12"},
                         Cas{"", "push-8", "kofi", "12", "kofi"}}) {
        SCOPED_TRACE(c.identite);
        platform::ScriptedHttpClient* h = nullptr;
        auto o = avecHttp(h);
        o.rooms = service.client();
        platform::HeadlessDriver d(std::move(o));
        preparer(d);
        d.engine().settings().setString(keys::pseudoJoueurFromGoogle, c.pseudo);
        d.engine().settings().setString(keys::idOneSignalJoueur, c.pushId);
        if (*c.profil) {
            online::Joueur joueur;
            joueur.pseudo = c.profil;
            progress::UtilsSauvegarde files(d.engine().files(), d.engine().log(), d.engine().clock());
            ASSERT_TRUE(files.ecrireJoueur(joueur));
        }
        ASSERT_TRUE(d.loadScene(kSceneCarte));
        EXPECT_TRUE(
            attendre(d, [&] { return d.engine().rooms().state() == platform::RoomsState::Connected; }));
        ASSERT_NO_FATAL_FAILURE(attaquerSurLaCarte(*h, d));
        // While the room is being joined the options can neither be paid again nor closed.
        EXPECT_EQ(d.press(carte::BtnEclair), PressResult::NotInteractable);
        EXPECT_EQ(d.press(carte::BtnFermerAttaque), PressResult::NotInteractable);
        d.back();
        EXPECT_EQ(d.engine().settings().getInt(keys::nbGold), 90);
        EXPECT_EQ(d.engine().settings().getInt(keys::kpa), 2);
        ASSERT_TRUE(attendre(d, [&] { return dansLeMatch(d); }));
        EXPECT_EQ(d.engine().state<match::MatchConfig>().match.kind, match::MatchSpec::Kind::MapAttack);
        const platform::CurrentRoom* salle = d.engine().rooms().room();
        ASSERT_NE(salle, nullptr);
        EXPECT_EQ(salle->name, c.salle);
        ASSERT_EQ(salle->players.size(), 1u);
        EXPECT_EQ(salle->players[0].userId, c.identite);
        EXPECT_TRUE(d.engine().rooms().isMasterClient()) << "the attacker plays red";

        // What a defender reads in the lobby: the variant and both layouts.
        if (voisin->state() == platform::RoomsState::Disconnected) {
            voisin->connect(kVersionSalles, "voisin", "voisin");
            voisin->joinLobby();
        }
        voisin->requestRoomList();
        const platform::RoomListing* vue = nullptr;
        ASSERT_TRUE(attendre(d, [&] {
            for (const auto& l : voisin->roomList())
                if (l.name == c.salle) vue = &l;
            return vue != nullptr;
        }));
        EXPECT_EQ(vue->maxPlayers, 2);
        EXPECT_EQ(vue->properties.at("m"), RoomValue(std::string("Avion")));
        EXPECT_EQ(vue->properties.at("ph"), RoomValue(std::int64_t{5}));
        EXPECT_EQ(vue->properties.at("pb"), RoomValue(std::int64_t{2}));
        EXPECT_EQ(vue->properties.at("r"), RoomValue(true));
        d.engine().rooms().leaveRoom();
        attendre(d, [&] { return d.engine().rooms().room() == nullptr; });
    }
}

TEST_F(AttackRoom, AMapOpenedAgainKeepsTheConnection) {
    settings().setString(keys::pseudoJoueurFromGoogle, "joueur7");
    ASSERT_TRUE(driver.loadScene(kSceneCarte));
    ASSERT_TRUE(
        attendre(driver, [&] { return engine().rooms().state() == platform::RoomsState::Connected; }));
    engine().rooms().joinLobby();
    ASSERT_TRUE(attendre(driver, [&] { return engine().rooms().inLobby(); }));
    ASSERT_TRUE(driver.loadScene(kSceneCarte));
    driver.frames(3);
    EXPECT_TRUE(engine().rooms().inLobby()) << "a second connect would have dropped the lobby";
}

TEST_F(AttackRoom, ARoomLeftOverFromAnEarlierMatchMakesWayForTheAttacks) {
    settings().setString(keys::pseudoJoueurFromGoogle, "joueur7");
    ASSERT_TRUE(driver.loadScene(kSceneCarte));
    platform::RoomCreation ancienne;
    ancienne.name = "ancienne";
    engine().rooms().createRoom(ancienne);
    ASSERT_TRUE(attendre(driver, [&] { return engine().rooms().room() != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(attaquerSurLaCarte(*http, driver));
    ASSERT_TRUE(attendre(driver, [&] { return dansLeMatch(driver); }));
    ASSERT_NE(engine().rooms().room(), nullptr);
    EXPECT_EQ(engine().rooms().room()->name, "12joueur7");
}

TEST_F(AttackRoom, ARoomThatCannotBeHadStillPlaysThePaidMatch) {
    settings().setString(keys::pseudoJoueurFromGoogle, "joueur7");
    // Two devices already hold a full room of that name.
    auto autre = service.client();
    voisin->connect(kVersionSalles, "voisin", "voisin");
    autre->connect(kVersionSalles, "autre", "autre");
    platform::RoomCreation pleine;
    pleine.name = "12joueur7";
    pleine.maxPlayers = 2;
    voisin->createRoom(pleine);
    ASSERT_TRUE(attendre(driver, [&] { return voisin->room() != nullptr; }));
    autre->joinRoom("12joueur7");
    ASSERT_TRUE(attendre(driver, [&] {
        autre->poll();
        return autre->room() != nullptr;
    }));
    ASSERT_NO_FATAL_FAILURE(attaquer(*http, driver));
    EXPECT_EQ(settings().getInt(keys::nbGold), 90);
    ASSERT_TRUE(attendre(driver, [&] { return dansLeMatch(driver); }));
    EXPECT_EQ(engine().rooms().room(), nullptr);
    EXPECT_TRUE(engine().state<match::MatchConfig>().isModeMap());
}

TEST_F(AttackRoom, WithoutTheServiceThePaidMatchIsPlayedAllTheSame) {
    platform::ScriptedHttpClient* h = nullptr;
    platform::HeadlessDriver horsLigne(avecHttp(h)); // no room service: connecting fails as offline
    preparer(horsLigne);
    ASSERT_NO_FATAL_FAILURE(attaquer(*h, horsLigne));
    EXPECT_TRUE(attendre(horsLigne, [&] { return dansLeMatch(horsLigne); }));
}

} // namespace
} // namespace semailles::frontend::testing
