// The friend screen on virtual time: scripted backend answers, the room service in process.
#include "frontend/accounts/friend_scenes.h"
#include "frontend/accounts/gestion_friend_list.h"
#include "frontend/accounts/liste_amis.h"
#include "frontend/lang/lang_resources.h"
#include "frontend/menus/scene_names.h"
#include "online/joueur.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/input_field.h"
#include "platform/headless/headless_driver.h"
#include "platform/headless/http/scripted_http_client.h"
#include "platform/headless/rooms/in_process_rooms.h"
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

// lireListeAmis() cuts the text at each '+', trims the spaces around a name and drops pieces that
// are empty or "null", so "Awa++Kofi" gives two names and "null" gives none. joindreListeAmis()
// goes the other way.
TEST(ListeAmis, TheListTextAndItsNullPieces) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"Awa+null+Kofi", {"Awa", "Kofi"}},
        {" Awa + Kofi ", {"Awa", "Kofi"}},
        {"Awa", {"Awa"}},
        {"", {}},
        {"null", {}},
        {"Awa++Kofi", {"Awa", "Kofi"}},
    };
    for (const auto& [text, names] : cases)
        EXPECT_EQ(lireListeAmis(text), names) << text;
    EXPECT_EQ(joindreListeAmis({"Awa", "Kofi", "Zoé"}), "Awa+Kofi+Zoé");
    EXPECT_EQ(joindreListeAmis({}), "");
}

// refusAjout() takes the current list, the name to add and the player's own name. It returns the
// language key of the refusal, or nullptr when the name may be added.
TEST(ListeAmis, RefusalsInTheirOrder) {
    std::vector<std::string> onze;
    for (int i = 0; i < 11; ++i)
        onze.push_back("ami" + std::to_string(i));
    // The player's own name against a full list of eleven gets the limit message, so the limit is
    // checked before the own name.
    EXPECT_STREQ(refusAjout(onze, "Moi", "Moi"), "game.limitfriends");
    EXPECT_STREQ(refusAjout(onze, "nouveau", "Moi"), "game.limitfriends");
    EXPECT_STREQ(refusAjout({"Awa"}, "Awa", "Moi"), "game.alreadyadded");
    EXPECT_EQ(refusAjout({"Awa"}, "awa", "Moi"), nullptr); // names compare exactly
    EXPECT_STREQ(refusAjout({"Awa"}, "Moi", "Moi"), "game.smartypaints");
    EXPECT_EQ(refusAjout({}, "Kofi", "Moi"), nullptr);
}

// Letters and a hyphen need no percent-encoding, so the tests can append this unchanged to the
// request bodies they expect.
const std::string kJeton = "j-" + std::string(64, 'e');

// Runs the friend screen against scripted answers. SetUp() registers the scenes and saves a
// profile, open() loads the list scene and answers its first request, and each test then presses
// buttons, checks the posted body and answers it by hand.
class Amis : public ::testing::Test {
  protected:
    // Declared before the driver because options() takes a client from it while the driver is
    // being built; it is also destroyed after the driver.
    platform::InProcessRoomService service;
    // Points at the client that the driver's options take over. It must stay declared before the
    // driver: options() sets it during the driver's initialisation, and a later declaration would
    // reset it to nullptr afterwards.
    platform::ScriptedHttpClient* http = nullptr;
    platform::HeadlessDriver driver{options()};
    std::shared_ptr<RecordingPush> push = std::make_shared<RecordingPush>();

    platform::HeadlessOptions options() {
        platform::HeadlessOptions o;
        auto scripted = std::make_unique<platform::ScriptedHttpClient>();
        // The pointer is taken before the move, which leaves the unique_ptr empty.
        http = scripted.get();
        o.http = std::move(scripted);
        o.rooms = service.client();
        return o;
    }

    void SetUp() override {
        auto& engine = driver.engine();
        engine.provide<LangResources>().readFile = langFolderReader(SEMAILLES_LANG_DIR);
        // The texts expected below are the English ones, so the device language is fixed here.
        engine.provide<LangResources>().deviceLanguage = [] { return std::string("English"); };
        engine.state<platform::PushAccess>().service = push;
        registerFriendScenes(engine);
        engine.registry().add(kSceneMap, [](platform::Scene& scene) { scene.createObject("EcranMap"); });
        online::Joueur j;
        j.pseudo = "Moi";
        j.mdp = kJeton;
        // Written before a scene loads, since the list request carries this profile's pseudo and
        // sends its mdp as jeton.
        progress::UtilsSauvegarde(driver.files(), driver.log(), driver.clock()).ecrireJoueur(j);
    }

    // A failed ASSERT here returns from this helper only; the test that called it goes on.
    void open(const std::string& amis) {
        ASSERT_TRUE(driver.loadScene(kSceneListeAmis));
        ASSERT_FALSE(http->posts().empty());
        EXPECT_EQ(http->posts().back().body, "methode=lireami&pseudo=Moi&jeton=" + kJeton);
        answer(record("Moi", amis));
    }
    // The frames after the answer let the screen's routines act on it before the test looks at the
    // result.
    void answer(const std::string& body) {
        http->answerBody(body);
        driver.frames(2);
    }
    void add(const std::string& name) {
        driver.press("NomAmi");
        driver.type(name);
        driver.press("ButtonAjouter");
    }
    // Counts back from the newest request: 0 is the last, 1 the one before. At least fromEnd + 1
    // requests must have been posted, or the index wraps round.
    std::string post(std::size_t fromEnd = 0) {
        return http->posts()[http->posts().size() - 1 - fromEnd].body;
    }
    bool shown(const std::string& name) { return driver.find(name) != nullptr; }
};

TEST_F(Amis, TheListLoadsWithoutItsNullPiece) {
    open("Awa+null+Kofi");
    EXPECT_EQ(driver.text("Ami0Nom"), "Awa");
    // The dropped piece takes up no slot: Kofi stands in slot 1, not 2.
    EXPECT_EQ(driver.text("Ami1Nom"), "Kofi");
    EXPECT_FALSE(shown("Ami2"));
    EXPECT_EQ(driver.find("NomAmi")->getComponent<platform::InputField>()->placeholder,
              "Friend's player name…");
}

TEST_F(Amis, AddingAFriendChecksTheNameSavesTheListAndNotifiesThem) {
    open("Awa+Kofi");
    add("Zoé");
    EXPECT_EQ(post(), "methode=ispseudoexiste&pseudo=Zo%C3%A9");
    answer("True");
    // The whole new list is sent, not just the added name. Its separators go out as %2B because a
    // bare '+' in a form body reads as a space.
    EXPECT_EQ(post(), "methode=majlisteamis&pseudo=Moi&listeami=Awa%2BKofi%2BZo%C3%A9&jeton=" + kJeton);
    answer("True");
    EXPECT_EQ(driver.text("TextStatut"), "Friend added!");
    EXPECT_EQ(post(1), "methode=lireami&pseudo=Zo%C3%A9&jeton=" + kJeton); // the notification's
    EXPECT_EQ(post(), "methode=lireami&pseudo=Moi&jeton=" + kJeton);       // the reload
    // Two requests are waiting and the older is answered first: Zoé's record gives the push id for
    // the notification, then the player's own record refills the list.
    answer(record("Zoé", "", "id-zoe"));
    answer(record("Moi", "Awa+Kofi+Zoé"));
    EXPECT_EQ(driver.text("Ami2Nom"), "Zoé");
    ASSERT_EQ(push->sent.size(), 1u);
    auto payload = nlohmann::json::parse(push->sent[0]);
    EXPECT_EQ(payload["include_player_ids"], nlohmann::json::array({"id-zoe"}));
    EXPECT_EQ(payload["contents"]["en"],
              "Moi just add you to his list of players. Add him to be able to play with him.");
    // The status message clears itself within three virtual seconds.
    driver.advance(3);
    EXPECT_EQ(driver.text("TextStatut"), "");
}

TEST_F(Amis, RefusalsBeforeAnyRequest) {
    std::string onze;
    // Builds "ami0+ami1+...+ami10", eleven names with no '+' in front of the first.
    for (int i = 0; i < 11; ++i)
        onze += (i ? "+ami" : "ami") + std::to_string(i);
    open(onze);
    std::size_t posts = http->posts().size();
    add("nouveau");
    EXPECT_EQ(driver.text("TextStatut"), "Your friends list is full: 11 friends at most.");
    // An unchanged count shows that the refusal came before the name check was posted.
    EXPECT_EQ(http->posts().size(), posts);
}

TEST_F(Amis, OwnNameAlreadyAddedAndUnknownName) {
    open("Awa");
    std::size_t posts = http->posts().size();
    add("Moi");
    EXPECT_EQ(driver.text("TextStatut"), "Nice try! You can't add yourself as a friend.");
    // add() does not empty the field, so the refused name is cleared before the next one is typed.
    driver.find("NomAmi")->getComponent<platform::InputField>()->text.clear();
    add("Awa");
    EXPECT_EQ(driver.text("TextStatut"), "This player is already in your friends list.");
    EXPECT_EQ(http->posts().size(), posts);
    driver.find("NomAmi")->getComponent<platform::InputField>()->text.clear();
    add("Personne");
    answer("False");
    EXPECT_EQ(driver.text("TextStatut"), "No player has that name.");
    // The unknown name costs one request, the name check; after "False" no list is saved.
    EXPECT_EQ(http->posts().size(), posts + 1);
    driver.advance(3);
    EXPECT_EQ(driver.text("TextStatut"), "");
}

TEST_F(Amis, DeletingTheOnlyFriendSendsAnEmptyList) {
    open("Awa");
    driver.press("Ami0Supprimer");
    // The field is still sent, with nothing after the '=', when no friend is left.
    EXPECT_EQ(post(), "methode=majlisteamis&pseudo=Moi&listeami=&jeton=" + kJeton);
    answer("True");
    answer(record("Moi", ""));
    EXPECT_FALSE(shown("Ami0"));
}

TEST_F(Amis, StatusesColourTheSlotsAndOnlyElevenAreShown) {
    std::string treize = "ami1";
    for (int i = 2; i <= 13; ++i)
        treize += "+ami" + std::to_string(i);
    // Three states are set up: ami1 joins a room, ami2 is connected without one, and ami3 never
    // connects.
    auto inRoom = service.client();
    inRoom->connect("0.1", "ami1", "ami1");
    auto idle = service.client();
    idle->connect("0.1", "ami2", "ami2");
    platform::RoomCreation salle;
    salle.name = "ami137";
    inRoom->joinOrCreateRoom(salle);
    open(treize);
    EXPECT_TRUE(shown("Ami10"));
    EXPECT_EQ(driver.find("Ami11"), nullptr);
    auto colour = [&](const char* slot) { return driver.find(slot)->getComponent<platform::Image>()->color; };
    // The friends' two clients belong to no driver, so the condition polls them itself while
    // virtual time moves on.
    ASSERT_TRUE(driver.advanceUntil(
        [&] {
            inRoom->poll();
            idle->poll();
            return colour("Ami0") == platform::Color{0, 183.0f / 255, 145.0f / 255, 1};
        },
        5));
    EXPECT_EQ(driver.text("Ami0Salle"), "ami137");
    EXPECT_EQ(colour("Ami1"), (platform::Color{1, 237.0f / 255, 0, 1}));
    EXPECT_EQ(colour("Ami2"), (platform::Color{1, 0, 0, 1}));
}

// The notification routine is started directly on the engine, without opening the friend screen.
TEST_F(Amis, AGameInvitationGoesToTheFriendsPushIdAndNoneWithoutARecord) {
    online::BackendClient client(*http, "http://x/connectunity/joueur.php");
    auto& engine = driver.engine();
    engine.routines().start(envoyerNotifAmi(engine, client, "Kofi", "Moi", "jouer"), nullptr);
    answer(record("Kofi", "", "id-kofi"));
    engine.routines().start(envoyerNotifAmi(engine, client, "Personne", "Moi", "jouer"), nullptr);
    answer("False");
    // Still one push after both routines: the "False" answer gave no record, hence no id to send
    // to.
    ASSERT_EQ(push->sent.size(), 1u);
    auto payload = nlohmann::json::parse(push->sent[0]);
    EXPECT_EQ(payload["include_player_ids"], nlohmann::json::array({"id-kofi"}));
    EXPECT_EQ(payload["contents"]["en"], "Moi challenges you in a game. He's waiting for you.");
}

TEST_F(Amis, TheInstructionsAreShownOnceThenTheList) {
    ASSERT_TRUE(driver.loadScene(kSceneInstruction));
    EXPECT_NE(driver.text("TextInstruction"), "");
    driver.press("ButtonIgotIt");
    // The setting is stored as the text "true", not as a boolean.
    EXPECT_EQ(driver.settings().getString(progress::keys::isIgotIt), "true");
    EXPECT_TRUE(driver.advanceUntil([&] { return shown("PanelAmis"); }, 5));
}

} // namespace
} // namespace semailles::frontend
