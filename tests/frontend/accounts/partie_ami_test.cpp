// The game with a friend on the friend screen, on virtual time: scripted backend answers, the room
// service in process, the other player a bare client of it.
#include "frontend/accounts/compte_scene.h"
#include "frontend/accounts/couleur_hex.h"
#include "frontend/accounts/friend_scenes.h"
#include "frontend/accounts/gestion_partie_ami.h"
#include "frontend/accounts/salle_ami.h"
#include "frontend/lang/lang_resources.h"
#include "frontend/menus/scene_names.h"
#include "match/config/match_config.h"
#include "online/joueur.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/input_field.h"
#include "platform/headless/headless_driver.h"
#include "platform/headless/http/scripted_http_client.h"
#include "platform/headless/rooms/in_process_rooms.h"
#include "platform/headless/scripted_random.h"
#include "platform/services/push.h"
#include "progress/files/utils_sauvegarde.h"
#include "progress/settings_keys.h"

#include "tests/frontend/accounts/friend_screen_support.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace semailles::frontend {
namespace {

using friend_tests::record;
using friend_tests::RecordingPush;

using platform::PressResult;
using platform::RoomListing;

// The digits are the distance between two random draws, whichever is larger: 42 and 7 give 35, 3
// and 9 give 6, and equal draws give 0. With 99 as the largest draw in the cases, the number keeps
// to two digits.
TEST(SalleAmi, TheRoomNameIsTheFriendsNameAndAtMostTwoDigits) {
    struct Cas {
        int a, b;
        std::string nom;
    };
    for (const Cas& c : {Cas{42, 7, "Kofi35"}, Cas{0, 9, "Kofi9"}, Cas{99, 0, "Kofi99"}, Cas{5, 5, "Kofi0"},
                         Cas{3, 9, "Kofi6"}}) {
        // A new source per case, so that no draw left in the queue can slip into the next one.
        platform::ScriptedRandom random;
        random.queueInt(c.a);
        random.queueInt(c.b);
        EXPECT_EQ(nomSalleAmi("Kofi", random), c.nom) << c.a << " " << c.b;
    }
    // Unscripted draws stay within their ranges: never more than two digits.
    platform::ScriptedRandom random(7);
    for (int i = 0; i < 200; ++i) {
        const std::string nom = nomSalleAmi("Kofi", random);
        // "Kofi" has four letters, so one or two digits make a name of five or six.
        ASSERT_TRUE(nom.size() == 5 || nom.size() == 6) << nom;
    }
}

// Decides which listed room counts as an invitation: the player's exact name followed by one or
// two digits, in a room that is open, has a free place and was not made by random matchmaking.
TEST(SalleAmi, TheInvitationIsAFreeFriendRoomNamedAfterThePlayer) {
    // The defaults describe a room that qualifies. Each refused case changes the name or one of
    // the other values, so the reason for the refusal is clear.
    auto salle = [](std::string nom, int joueurs = 1, bool aleatoire = false, bool ouverte = true) {
        RoomListing r;
        r.name = std::move(nom);
        r.players = joueurs;
        r.maxPlayers = 2;
        r.open = ouverte;
        r.properties = {{"m", std::int64_t{1}}, {"p", std::int64_t{0}}, {"r", aleatoire}};
        return r;
    };
    struct Cas {
        std::vector<RoomListing> salles;
        const char* attendue; // nullptr: none
    };
    const std::vector<Cas> cas = {
        {{salle("Moi42")}, "Moi42"},
        {{salle("Moi7")}, "Moi7"},
        {{salle("Moi")}, nullptr},                    // no digits
        {{salle("Moi123")}, nullptr},                 // three digits
        {{salle("Moi4a")}, nullptr},                  // not digits
        {{salle("Awa42")}, nullptr},                  // another player's
        {{salle("moi42")}, nullptr},                  // names compare exactly
        {{salle("Moi42", 2)}, nullptr},               // full
        {{salle("Moi42", 1, true)}, nullptr},         // made by random matchmaking
        {{salle("Moi42", 1, false, false)}, nullptr}, // closed
        {{salle("Awa3"), salle("Moi5"), salle("Moi6")}, "Moi5"},
    };
    for (const Cas& c : cas) {
        // The result points into the list that was passed in, so that list must outlive it. With
        // several matches the first in list order wins: of Awa3, Moi5 and Moi6 it is Moi5.
        const RoomListing* trouvee = salleDInvitation(c.salles, "Moi");
        if (c.attendue) {
            ASSERT_NE(trouvee, nullptr) << c.attendue;
            EXPECT_EQ(trouvee->name, c.attendue);
        } else {
            EXPECT_EQ(trouvee, nullptr) << c.salles.front().name;
        }
    }
    EXPECT_EQ(salleDInvitation({salle("42")}, ""), nullptr);
}

// Plays the friend screen as the player "Moi". The backend is scripted, push messages are
// recorded, and the other player is a bare room client made by hote(), which moves just when it is
// polled, while the driver's frames move this player's side.
class PartieAmi : public ::testing::Test {
  protected:
    // Comes before driver, whose options take a client from it, and so also outlives the driver.
    platform::InProcessRoomService service;
    // Set by options() while driver is being built, so it has to be declared above it.
    platform::ScriptedHttpClient* http = nullptr;
    platform::HeadlessDriver driver{options()};
    std::shared_ptr<RecordingPush> push = std::make_shared<RecordingPush>();

    platform::HeadlessOptions options() {
        platform::HeadlessOptions o;
        auto scripted = std::make_unique<platform::ScriptedHttpClient>();
        http = scripted.get();
        o.http = std::move(scripted);
        o.rooms = service.client();
        return o;
    }

    void SetUp() override {
        auto& engine = driver.engine();
        engine.provide<LangResources>().readFile = langFolderReader(SEMAILLES_LANG_DIR);
        engine.provide<LangResources>().deviceLanguage = [] { return std::string("English"); };
        engine.state<platform::PushAccess>().service = push;
        registerFriendScenes(engine);
        engine.settings().setString(progress::keys::JepeuxJouerAvecUnAmi, "true"); // friend play bought
        // The screens reachable from here are registered with a single object; the tests recognise
        // them by the name of the active scene.
        for (const char* ecran : {kSceneMap, kSceneJeu, kSceneMagasin})
            engine.registry().add(
                ecran, [ecran](platform::Scene& scene) { scene.createObject(std::string("Ecran") + ecran); });
    }
    void profil(const std::string& pseudo) {
        online::Joueur j;
        j.pseudo = pseudo;
        // Shaped like a credential, so requests from this profile carry a jeton field, as the
        // invitation test sees.
        j.mdp = "j-" + std::string(64, 'f');
        progress::UtilsSauvegarde(driver.files(), driver.log(), driver.clock()).ecrireJoueur(j);
    }
    // Brings the screen to the state the tests start from. The profile has to exist before the
    // scene is loaded, the scripted record fills the friend list, and the room lobby must be
    // reached before rooms can be listed. In the list text "+" separates the names: "Kofi+Awa"
    // puts Kofi in slot Ami0 and Awa in Ami1.
    void open(const std::string& amis = "Kofi+Awa") {
        profil("Moi");
        ASSERT_TRUE(driver.loadScene(kSceneListeAmis));
        http->answerBody(record("Moi", amis));
        ASSERT_TRUE(driver.advanceUntil([&] { return driver.engine().rooms().inLobby(); }, 2));
        driver.frames(2);
    }
    void press(const char* name) { ASSERT_EQ(driver.press(name), PressResult::Pressed) << name; }
    // Presses once the sliding panels are in their place.
    void pressLater(const char* name) {
        driver.advance(GestionPartieAmi::kGlissement);
        press(name);
    }
    // A test that types a second name empties the field's text itself first.
    void typeRoom(const std::string& nom) {
        press("InputNomRoom");
        driver.type(nom);
    }
    std::string scene() { return driver.engine().activeScene().name(); }
    platform::Color colour(const char* name) {
        return driver.find(name)->getComponent<platform::Image>()->color;
    }
    bool interactable(const char* name) {
        return driver.find(name)->getComponent<platform::Button>()->interactable;
    }
    const match::MatchConfig& config() { return driver.engine().state<match::MatchConfig>(); }

    // Another player, a bare client of the room service, who makes a friend room and waits in it.
    std::unique_ptr<platform::InProcessRoomsClient> hote(const std::string& salle, std::int64_t m,
                                                         std::int64_t p) {
        // A client of the same service as the driver's, so that the two see each other's rooms.
        auto client = service.client();
        client->connect("0.1", "Kofi", "Kofi");
        platform::RoomCreation room;
        room.name = salle;
        room.maxPlayers = 2;
        room.properties = {{"m", m}, {"p", p}, {"r", false}};
        // Names the properties that the lobby list shows. Without "r" there, the friend screen
        // could not tell this room from a random one before joining it.
        room.lobbyProperties = {"m", "p", "r"};
        client->joinOrCreateRoom(room);
        // No driver polls this client, so connecting and making the room are carried through by
        // hand here.
        for (int i = 0; i < 5; ++i)
            client->poll();
        // The caller must keep the result: once the client is destroyed its player leaves, and an
        // empty room disappears.
        return client;
    }
};

// A typed room name allows joining and rules out creating. Without one, creating is allowed as
// soon as a friend has been chosen, and with neither both buttons are off. The last case shows
// that the choice of Kofi outlives closing the panel.
TEST_F(PartieAmi, JoinAndCreateAreEnabledByTheTypedRoomNameAndTheChosenFriend) {
    ASSERT_NO_FATAL_FAILURE(open());
    const platform::Color actif = couleurHex(GestionPartieAmi::kActif);
    const platform::Color inactif = couleurHex(GestionPartieAmi::kInactif);
    struct Cas {
        const char* ami; // the slot's Play button pressed, or the choice's own button
        const char* typed;
        bool joindre, creer;
    };
    // In this order: no friend is chosen before the first Play.
    for (const Cas& c : {Cas{"ButtonPartieAmi", "", false, false},
                         Cas{"ButtonPartieAmi", "Kofi12", true, false}, Cas{"Ami0Jouer", "", false, true},
                         Cas{"Ami0Jouer", "Kofi12", true, false}, Cas{"ButtonPartieAmi", "", false, true}}) {
        auto* input = driver.find("InputNomRoom")->getComponent<platform::InputField>();
        // Emptied directly, because the field keeps its text from one case to the next.
        input->text.clear();
        if (*c.typed) {
            ASSERT_NO_FATAL_FAILURE(typeRoom(c.typed));
        }
        ASSERT_NO_FATAL_FAILURE(press(c.ami));
        ASSERT_TRUE(driver.visible("PanelChoix"));
        // Colour and interactable are checked separately: a button that looks active but does
        // nothing, or the reverse, would pass if just one were tested.
        EXPECT_EQ(colour("ButtonJoindre"), c.joindre ? actif : inactif) << c.ami << " " << c.typed;
        EXPECT_EQ(colour("ButtonCreer"), c.creer ? actif : inactif) << c.ami << " " << c.typed;
        EXPECT_EQ(interactable("ButtonJoindre"), c.joindre);
        EXPECT_EQ(interactable("ButtonCreer"), c.creer);
        ASSERT_NO_FATAL_FAILURE(pressLater("BoutonFermerChoix"));
        EXPECT_FALSE(driver.visible("PanelChoix"));
    }
}

TEST_F(PartieAmi, TheChoicePanelSlidesInFromBelowInTwoSeconds) {
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(press("Ami0Jouer"));
    auto& panel = *driver.find("PanelChoix");
    const float depart = panel.transform.position.y;
    // Half the slide and then a whole one more, so the clock ends at one and a half times its
    // length. The panel must have covered exactly kDepartGlissement and not run on past its place.
    driver.advance(GestionPartieAmi::kGlissement / 2);
    const float milieu = panel.transform.position.y;
    driver.advance(GestionPartieAmi::kGlissement);
    EXPECT_GT(depart, milieu);
    EXPECT_GT(milieu, panel.transform.position.y);
    EXPECT_FLOAT_EQ(depart - panel.transform.position.y, GestionPartieAmi::kDepartGlissement);
    // Shown again, it slides from the same place to the same place.
    ASSERT_NO_FATAL_FAILURE(press("BoutonFermerChoix"));
    ASSERT_NO_FATAL_FAILURE(press("Ami1Jouer"));
    // The start position has to be set again at each opening; otherwise the second slide would
    // begin where the first ended.
    EXPECT_FLOAT_EQ(panel.transform.position.y, depart);
}

TEST_F(PartieAmi, CreatingMakesTheFriendRoomWithTheChosenBoardAndInvitesTheFriend) {
    ASSERT_NO_FATAL_FAILURE(open());
    // These two draws make the digits of the room name: 42 and 7 give 35, hence "Kofi35".
    driver.random().queueInt(42);
    driver.random().queueInt(7);
    ASSERT_NO_FATAL_FAILURE(press("Ami0Jouer"));
    ASSERT_NO_FATAL_FAILURE(pressLater("ButtonCreer"));
    EXPECT_FALSE(driver.visible("PanelJoindreOuCreer"));
    // The layout is chosen first because choosing the variant, on the next line, already leads on
    // to the room name.
    ASSERT_NO_FATAL_FAILURE(pressLater("BtnPlan118"));
    ASSERT_NO_FATAL_FAILURE(press("BtnAvion"));
    ASSERT_TRUE(driver.visible("PanelNomRoom"));
    EXPECT_EQ(driver.text("TextNomRoom"), "Kofi35");
    EXPECT_EQ(driver.text("TextAvertissement"),
              "Give this room name to your friend: they must type it exactly as shown to join you.");
    ASSERT_NO_FATAL_FAILURE(press("ButtonStart"));
    EXPECT_FALSE(driver.visible("PanelInformation"));
    EXPECT_TRUE(driver.visible("ChargementAmi"));
    ASSERT_TRUE(driver.advanceUntil([&] { return scene() == kSceneJeu; }, 5));

    const platform::CurrentRoom* room = driver.engine().rooms().room();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->name, "Kofi35");
    EXPECT_EQ(room->maxPlayers, 2);
    // The choices travel as numbers: Avion is 1 in "m" and P118 is 1 in "p". "r" is false, which
    // sets the room apart from those of random matchmaking.
    EXPECT_EQ(room->properties.at("m"), platform::RoomValue(std::int64_t{1}));
    EXPECT_EQ(room->properties.at("p"), platform::RoomValue(std::int64_t{1}));
    EXPECT_EQ(room->properties.at("r"), platform::RoomValue(false));
    EXPECT_TRUE(config().isOnline() && !config().isRandom() && !config().isSinglePlayer());
    EXPECT_EQ(config().planChoisi, board::Plan::P118);
    EXPECT_EQ(config().modeChoisi, board::Mode::Avion);

    // The invitation goes on after the screen is gone: the friend's push id, then the payload.
    EXPECT_EQ(http->posts().back().body.substr(0, 32), "methode=lireami&pseudo=Kofi&jeto");
    // Answered after the match scene has replaced the friend screen, so the sending of the
    // invitation must not depend on anything that went away with that screen.
    http->answerBody(record("Kofi", "", "id-kofi"));
    driver.frames(2);
    ASSERT_EQ(push->sent.size(), 1u);
    auto payload = nlohmann::json::parse(push->sent[0]);
    // The id comes from the friend's record just answered, not from anything stored on this
    // device.
    EXPECT_EQ(payload["include_player_ids"], nlohmann::json::array({"id-kofi"}));
    EXPECT_EQ(payload["contents"]["en"], "Moi challenges you in a game. He's waiting for you.");
}

// Inviting a friend is sold in the shop; a player who played online before it was sold keeps it.
TEST_F(PartieAmi, CreatingARoomForAFriendNeedsFriendPlay) {
    // One way the right to invite can stand in the settings, and whether it suffices. Either key
    // alone is enough; with neither, the shop panel takes the place of the creation.
    struct Case {
        const char* what;
        std::vector<std::string_view> stored;
        bool invites;
    };
    for (const Case& c : {Case{"bought", {progress::keys::JepeuxJouerAvecUnAmi}, true},
                          Case{"not bought", {}, false},
                          Case{"an online match played before", {progress::keys::firstGameEnLigne}, true}}) {
        auto& settings = driver.engine().settings();
        // SetUp stores this key for the other tests, so it is removed before the case puts its own
        // keys in.
        settings.deleteKey(progress::keys::JepeuxJouerAvecUnAmi);
        for (std::string_view key : c.stored)
            settings.setString(key, "true");
        ASSERT_NO_FATAL_FAILURE(open());
        ASSERT_NO_FATAL_FAILURE(press("Ami0Jouer"));
        ASSERT_NO_FATAL_FAILURE(pressLater("ButtonCreer"));
        EXPECT_EQ(driver.visible("PanelModeEtStrategie"), c.invites) << c.what;
        EXPECT_EQ(driver.visible("PanelSansAchat"), !c.invites) << c.what;
        if (!c.invites) {
            EXPECT_EQ(driver.text("TextSansAchat"),
                      "Inviting a friend to a match takes “Play with a friend”, sold in the shop. Joining a "
                      "friend’s game is free.");
            EXPECT_EQ(driver.engine().rooms().room(), nullptr) << c.what;
            ASSERT_NO_FATAL_FAILURE(press("ButtonMagasinAmi"));
            EXPECT_TRUE(driver.advanceUntil([&] { return scene() == kSceneMagasin; }, 5)) << c.what;
        }
        settings.deleteKey(progress::keys::firstGameEnLigne);
        // Ends the connection so that the next pass of open() waits for a new lobby instead of
        // finding the old one.
        driver.engine().rooms().disconnect();
    }
}

// The purchase is needed for creating a room, not for entering one: the key is removed and the
// join still reaches the match.
TEST_F(PartieAmi, JoiningAFriendsRoomIsFree) {
    auto kofi = hote("Kofi35", 0, 2);
    driver.engine().settings().deleteKey(progress::keys::JepeuxJouerAvecUnAmi);
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(typeRoom("Kofi35"));
    ASSERT_NO_FATAL_FAILURE(press("ButtonPartieAmi"));
    ASSERT_NO_FATAL_FAILURE(pressLater("ButtonJoindre"));
    ASSERT_TRUE(driver.advanceUntil([&] { return scene() == kSceneJeu; }, 5));
    EXPECT_EQ(driver.engine().rooms().room()->name, "Kofi35");
}

// The typed name is looked up in the room list and must match exactly; "Kofi36" beside a waiting
// "Kofi35" starts no join and no match.
TEST_F(PartieAmi, ARoomNameNotInTheListJoinsNothing) {
    auto kofi = hote("Kofi35", 0, 2);
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(typeRoom("Kofi36"));
    ASSERT_NO_FATAL_FAILURE(press("ButtonPartieAmi"));
    ASSERT_NO_FATAL_FAILURE(pressLater("ButtonJoindre"));
    driver.advance(1);
    EXPECT_EQ(scene(), kSceneListeAmis);
    EXPECT_FALSE(driver.visible("PanelNomRoom"));
    EXPECT_EQ(driver.engine().rooms().room(), nullptr);
    EXPECT_TRUE(driver.visible("PanelChoix")); // the player may type again

    // The exact name joins, and the match is the room's: its layout and variant, whatever was chosen here.
    driver.engine().state<match::MatchConfig>() = {};
    ASSERT_NO_FATAL_FAILURE(press("BoutonFermerChoix"));
    driver.find("InputNomRoom")->getComponent<platform::InputField>()->text.clear();
    ASSERT_NO_FATAL_FAILURE(typeRoom("Kofi35"));
    ASSERT_NO_FATAL_FAILURE(press("ButtonPartieAmi"));
    ASSERT_NO_FATAL_FAILURE(pressLater("ButtonJoindre"));
    EXPECT_TRUE(driver.visible("ChargementAmi"));
    ASSERT_TRUE(driver.advanceUntil([&] { return scene() == kSceneJeu; }, 5));
    EXPECT_EQ(driver.engine().rooms().room()->name, "Kofi35");
    // The host and this player, which shows that the existing room was entered and not a second
    // one made.
    EXPECT_EQ(driver.engine().rooms().room()->players.size(), 2u);
    EXPECT_EQ(config().planChoisi, board::Plan::P28);
    EXPECT_EQ(config().modeChoisi, board::Mode::NdiriNaMo);
    EXPECT_TRUE(config().isOnline() && !config().isRandom());
}

// A friend's room that fills before this player gets in, or a room service out of reach: the wait
// ends and the player may try again, where the indicator would have turned for ever.
TEST_F(PartieAmi, AFullRoomEndsTheWait) {
    auto kofi = hote("Kofi35", 0, 0);
    ASSERT_NO_FATAL_FAILURE(open());
    auto autre = service.client();
    autre->connect("0.1", "Zoe", "Zoe");
    autre->joinRoom("Kofi35");
    ASSERT_NO_FATAL_FAILURE(typeRoom("Kofi35"));
    ASSERT_NO_FATAL_FAILURE(press("ButtonPartieAmi"));
    driver.advance(GestionPartieAmi::kGlissement);
    // Zoe's join is carried out only now, right before the press. The driver has run no frame
    // since, so its list still shows a free place: the join is tried and the service refuses it.
    for (int i = 0; i < 5; ++i)
        autre->poll();
    ASSERT_NO_FATAL_FAILURE(press("ButtonJoindre"));
    EXPECT_TRUE(driver.visible("ChargementAmi"));
    ASSERT_TRUE(driver.advanceUntil([&] { return !driver.visible("ChargementAmi"); }, 2));
    // The player is back at a usable panel, still on the friend screen and in no room.
    EXPECT_TRUE(driver.visible("PanelInformation"));
    EXPECT_EQ(scene(), kSceneListeAmis);
    EXPECT_EQ(driver.engine().rooms().room(), nullptr);
}

// Stands outside the fixture because PartieAmi gives its driver a room service.
TEST(PartieAmiSansService, NoRoomServiceEndsTheWait) {
    platform::HeadlessOptions o;
    auto scripted = std::make_unique<platform::ScriptedHttpClient>();
    auto* http = scripted.get();
    o.http = std::move(scripted);
    platform::HeadlessDriver driver(std::move(o)); // no room service: connecting fails
    driver.engine().provide<LangResources>().readFile = langFolderReader(SEMAILLES_LANG_DIR);
    registerFriendScenes(driver.engine());
    online::Joueur j;
    j.pseudo = "Moi";
    progress::UtilsSauvegarde(driver.files(), driver.log(), driver.clock()).ecrireJoueur(j);
    driver.engine().settings().setString(progress::keys::JepeuxJouerAvecUnAmi, "true");
    ASSERT_TRUE(driver.loadScene(kSceneListeAmis));
    http->answerBody(record("Moi", "Kofi"));
    // A fixed number of frames instead of open()'s wait for the lobby, which would not be reached
    // here.
    driver.frames(3);
    auto press = [&](const char* name) {
        // Waits out a slide before each press, as most of these buttons sit on panels that have
        // just been opened.
        driver.advance(GestionPartieAmi::kGlissement);
        ASSERT_EQ(driver.press(name), PressResult::Pressed) << name;
    };
    for (const char* name : {"Ami0Jouer", "ButtonCreer", "BtnAvion", "ButtonStart"})
        ASSERT_NO_FATAL_FAILURE(press(name));
    ASSERT_TRUE(driver.advanceUntil([&] { return !driver.visible("ChargementAmi"); }, 2));
    // The start button is back, so the player can try again without going through the choices
    // anew.
    EXPECT_TRUE(driver.visible("ButtonStart"));
}

// An opened attack alert joins its attack room from the friend screen too: that match is not made a
// classic one, nor the match scene loaded from here.
TEST_F(PartieAmi, ARoomJoinedForAnotherReasonIsLeftAlone) {
    auto kofi = hote("5Kofi", 0, 0);
    ASSERT_NO_FATAL_FAILURE(open());
    // The match is set up before the join, as it is for an attack alert, and the room is joined
    // directly instead of through a button of this screen.
    driver.engine().state<match::MatchConfig>().match = match::MatchSpec::mapDefence(4);
    driver.engine().rooms().joinRoom("5Kofi");
    ASSERT_TRUE(driver.advanceUntil([&] { return driver.engine().rooms().room() != nullptr; }, 2));
    // Leaves a full second in which a wrong reaction of the screen would show.
    driver.advance(1);
    EXPECT_EQ(scene(), kSceneListeAmis);
    EXPECT_TRUE(config().isModeMap());
}

TEST_F(PartieAmi, ARoomMadeForThePlayerIsOfferedAndJoinedWithOneTap) {
    // Named after this player with two digits, so it counts as an invitation. Its "m" of 1 is the
    // Avion variant expected at the end.
    auto kofi = hote("Moi42", 1, 0);
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(driver.advanceUntil([&] { return driver.visible("ButtonRejoindreInvitation"); }, 2));
    EXPECT_EQ(driver.text("ButtonRejoindreInvitation"), "Join room Moi42");
    // The typed name is left alone: creating a game for a friend stays possible.
    EXPECT_EQ(driver.find("InputNomRoom")->getComponent<platform::InputField>()->text, "");
    ASSERT_NO_FATAL_FAILURE(press("ButtonRejoindreInvitation"));
    ASSERT_TRUE(driver.advanceUntil([&] { return scene() == kSceneJeu; }, 5));
    EXPECT_EQ(driver.engine().rooms().room()->name, "Moi42");
    EXPECT_EQ(config().modeChoisi, board::Mode::Avion);
}

// The offer follows the room list both ways while the screen stays open: it appears when a
// matching room is made and goes when its host leaves.
TEST_F(PartieAmi, ARoomMadeLaterIsOfferedWhenTheListChanges) {
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_FALSE(driver.visible("ButtonRejoindreInvitation"));
    auto kofi = hote("Moi7", 0, 0);
    ASSERT_TRUE(driver.advanceUntil([&] { return driver.visible("ButtonRejoindreInvitation"); }, 2));
    // The offer goes when the room does.
    kofi.reset();
    ASSERT_TRUE(driver.advanceUntil([&] { return !driver.visible("ButtonRejoindreInvitation"); }, 2));
}

// Two steps back, each to a different place: from the board choice to the panel for joining or
// creating, and from the room name to the board choice.
TEST_F(PartieAmi, BackFromTheCreationShowsTheJoinOrCreatePanelAgain) {
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(press("Ami0Jouer"));
    ASSERT_NO_FATAL_FAILURE(pressLater("ButtonCreer"));
    ASSERT_NO_FATAL_FAILURE(pressLater("BoutonRetourMode"));
    EXPECT_FALSE(driver.visible("PanelModeEtStrategie"));
    EXPECT_FALSE(driver.visible("PanelChoix"));
    EXPECT_TRUE(driver.visible("PanelJoindreOuCreer"));
    // Back from the room name leaves the creation as it was.
    ASSERT_NO_FATAL_FAILURE(press("Ami1Jouer"));
    ASSERT_NO_FATAL_FAILURE(pressLater("ButtonCreer"));
    ASSERT_NO_FATAL_FAILURE(pressLater("BtnNdiri"));
    ASSERT_NO_FATAL_FAILURE(press("BoutonBackNomRoom"));
    EXPECT_FALSE(driver.visible("PanelNomRoom"));
    EXPECT_TRUE(driver.visible("PanelModeEtStrategie"));
    // Up to the room name nothing has been made at the service, so going back leaves no room
    // behind.
    EXPECT_EQ(driver.engine().rooms().room(), nullptr);
}

// Without a profile there is no name to connect under and no list to load, so the screen stays
// offline and offers the account screen. Its back button must return here, where the player came
// from.
TEST_F(PartieAmi, WithoutAProfileTheScreenLeadsToTheAccountScreenAndBack) {
    registerCompteScene(driver.engine());
    ASSERT_TRUE(driver.loadScene(kSceneListeAmis));
    ASSERT_TRUE(driver.visible("PanelSansCompte"));
    EXPECT_EQ(driver.engine().rooms().state(), platform::RoomsState::Disconnected);
    driver.advance(1);
    EXPECT_TRUE(http->posts().empty()); // no list to ask for, and no connection error shown
    EXPECT_EQ(driver.text("TextStatut"), "");
    ASSERT_NO_FATAL_FAILURE(press("ButtonCompte"));
    ASSERT_TRUE(driver.advanceUntil([&] { return scene() == kSceneCompte; }, 5));
    ASSERT_NO_FATAL_FAILURE(press("BoutonRetour"));
    ASSERT_TRUE(driver.advanceUntil([&] { return scene() == kSceneListeAmis; }, 5));
}

// Friends are looked up by the profile's name, so a connection left from elsewhere under another
// name would make this player look offline. Loading the friend screen has to replace it.
TEST_F(PartieAmi, AConnectionUnderAnotherNameIsMadeAgainUnderTheProfilesName) {
    profil("Moi");
    auto& rooms = driver.engine().rooms();
    rooms.connect("0.1", "NomDuServiceDeJeux", "NomDuServiceDeJeux");
    rooms.joinLobby();
    ASSERT_TRUE(driver.advanceUntil([&] { return rooms.inLobby(); }, 2));
    ASSERT_TRUE(driver.loadScene(kSceneListeAmis));
    ASSERT_TRUE(driver.advanceUntil([&] { return rooms.inLobby(); }, 2));
    // Friends find this player under the profile's name.
    auto ami = service.client();
    ami->connect("0.1", "Kofi", "Kofi");
    std::vector<platform::FriendStatus> statuts;
    struct Ecoute : platform::RoomsListener {
        // A local class cannot use the variables of the function around it, so the place for the
        // results is handed over as a pointer after construction.
        std::vector<platform::FriendStatus>* statuts;
        void onFriendStatus(const std::vector<platform::FriendStatus>& s) override { *statuts = s; }
    } ecoute;
    ecoute.statuts = &statuts;
    // Added before the question is asked, because the answer comes through the listener while the
    // client is polled.
    ami->addListener(ecoute);
    ami->findFriends({"Moi", "NomDuServiceDeJeux"});
    for (int i = 0; i < 5 && statuts.empty(); ++i)
        ami->poll();
    // The listener is destroyed before the client, so it has to be taken off while both exist.
    ami->removeListener(ecoute);
    ASSERT_EQ(statuts.size(), 2u);
    // The answers come in the order of the names asked: the profile's name is online and the
    // former connection's name is not.
    EXPECT_TRUE(statuts[0].online);
    EXPECT_FALSE(statuts[1].online);
}

} // namespace
} // namespace semailles::frontend
