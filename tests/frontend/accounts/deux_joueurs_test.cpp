// Two game instances on one machine, each with its own data, against the real backend on loopback
// and one room service: they create their accounts and become friends by scripted play.
#include "frontend/accounts/compte_scene.h"
#include "frontend/accounts/friend_scenes.h"
#include "frontend/accounts/init_notification.h"
#include "frontend/lang/lang_resources.h"
#include "frontend/menus/scene_names.h"
#include "online/backend_client.h"
#include "online/backend_push_service.h"
#include "platform/engine/ui/image.h"
#include "platform/headless/headless_driver.h"
#include "platform/headless/rooms/in_process_rooms.h"
#include "platform/http/curl_http_client.h"
#include "progress/files/jeton_du_profil.h"
#include "progress/settings_keys.h"
#include "tests/server/backend/in_process_backend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace semailles::frontend {
namespace {

// A complete game with its own files and settings, wired as the application would be: the screens,
// a push service over its own backend client, and a room client. Unlike the scripted tests it
// talks real HTTP, so answers come at their own pace and have to be waited for with pump().
class Instance {
  public:
    Instance(platform::InProcessRoomService& rooms, const std::string& url) : driver(options(rooms)) {
        auto& engine = driver.engine();
        engine.provide<LangResources>().readFile = langFolderReader(SEMAILLES_LANG_DIR);
        engine.provide<LangResources>().deviceLanguage = [] { return std::string("English"); };
        // Points the screens' own requests at the loopback backend. It has to be set before a
        // scene is loaded and starts asking.
        engine.state<online::UrlJoueur>().valeur = url;
        registerCompteScene(engine);
        registerFriendScenes(engine);
        pushClient = std::make_unique<online::BackendClient>(engine.http(), url);
        // The client is handed the files and not a credential, because no profile exists yet:
        // creerCompte() writes it later.
        progress::signerAvecLeProfil(*pushClient, engine.files(), engine.log(), engine.clock());
        push = std::make_shared<online::BackendPushService>(*pushClient);
        engine.state<platform::PushAccess>().service = push;
        platform::SettingsStore* settings = &engine.settings();
        // The ids come with a later answer, after this constructor has returned, so the callback
        // holds a pointer to the engine's settings and nothing local. The start scene is not
        // registered here, so the request is made by hand.
        push->requestIds(
            [settings](std::string id, std::string token) { IdsAvailable(*settings, id, token); });
    }
    // Static because it runs while driver, the first member, is being built and the other members
    // do not exist yet.
    static platform::HeadlessOptions options(platform::InProcessRoomService& rooms) {
        platform::HeadlessOptions o;
        o.http = std::make_unique<platform::CurlHttpClient>();
        o.rooms = rooms.client();
        return o;
    }
    void saisir(const char* field, const std::string& text) {
        ASSERT_EQ(driver.press(field), platform::PressResult::Pressed) << field;
        driver.type(text);
    }
    bool shown(const char* name) const { return driver.find(name) != nullptr; }
    std::string setting(std::string_view key) { return driver.engine().settings().getString(key); }

    platform::HeadlessDriver driver;
    std::unique_ptr<online::BackendClient> pushClient;
    std::shared_ptr<online::BackendPushService> push;
};

// The order of the members matters: the store comes before the backend that works on it, and the
// backend and room service before the two instances that connect to them. Destruction runs the
// other way round.
class DeuxJoueurs : public ::testing::Test {
  protected:
    backend::testing::TestStore where;
    backend::testing::InProcessBackend backend{where};
    platform::InProcessRoomService rooms;
    Instance awa{rooms, backend.url()};
    Instance kofi{rooms, backend.url()};

    // Runs both games frame by frame until the condition holds: the backend answers in real time.
    bool pump(const std::function<bool()>& condition) {
        // The limit is in real time, on a clock that does not jump when the system time is set.
        // Frames alone cannot bound the wait, as they pass much faster than the backend answers.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < until) {
            if (condition()) return true;
            awa.driver.frames(1);
            kofi.driver.frames(1);
            // Gives the backend time to work instead of spinning through frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The last pair of frames may have met the condition after it was last checked.
        return condition();
    }

    void creerCompte(Instance& joueur, const std::string& pseudo) {
        ASSERT_TRUE(joueur.driver.loadScene(kSceneCompte));
        joueur.driver.press("ButtonNewCompte");
        joueur.saisir("PseudoNewAccountText", pseudo);
        // The password starts with "mdp_" so that the test can later search the profile file for
        // that text.
        joueur.saisir("PasswordText", "mdp_" + pseudo);
        joueur.saisir("EmailText", pseudo + "@exemple.fr");
        joueur.driver.press("ButtonPays");
        joueur.driver.press("Ghana");
        joueur.driver.press("ButtonSubmit");
        ASSERT_TRUE(pump([&] { return joueur.shown("ButtonIgotIt"); })) << pseudo;
        joueur.driver.press("ButtonIgotIt");
        // An empty status text means that the friend list has been loaded. The panel is checked
        // first, so the label is read just when the friend screen is up.
        ASSERT_TRUE(
            pump([&] { return joueur.shown("PanelAmis") && joueur.driver.text("TextStatut").empty(); }));
    }
    void ajouter(Instance& joueur, const std::string& ami) {
        joueur.saisir("NomAmi", ami);
        joueur.driver.press("ButtonAjouter");
        // Looks at the first slot, so this works for a player whose list was empty before.
        ASSERT_TRUE(pump([&] { return joueur.driver.text("Ami0Nom") == ami; })) << ami;
    }
};

TEST_F(DeuxJoueurs, CreateAccountsBecomeFriendsAndSeeEachOtherOnline) {
    // Both devices need their push ids before the accounts are made: Kofi's is what Awa's
    // notification is later fetched with.
    ASSERT_TRUE(pump([&] {
        return !awa.setting(progress::keys::idOneSignalJoueur).empty() &&
               !kofi.setting(progress::keys::idOneSignalJoueur).empty();
    }));
    creerCompte(awa, "Awa");
    creerCompte(kofi, "Kofi");
    // Each profile keeps the backend's credential, never the password.
    for (Instance* joueur : {&awa, &kofi}) {
        auto file = joueur->driver.files().read("infoprofil.json");
        ASSERT_TRUE(file);
        EXPECT_EQ(file->find("mdp_"), std::string::npos);
    }
    ajouter(awa, "Kofi");
    // Kofi's device has Awa's notification waiting at the backend.
    std::optional<online::Answer<std::string>> received;
    kofi.pushClient->attendreNotif(kofi.setting(progress::keys::idOneSignalJoueur),
                                   kofi.setting(progress::keys::pushTokenOneSignalJoueur), false,
                                   [&](online::Answer<std::string> a) { received = std::move(a); });
    // The request above returns at once; its callback fills received while pump() runs frames.
    ASSERT_TRUE(pump([&] { return received.has_value(); }));
    ASSERT_TRUE(received->ok());
    EXPECT_NE(received->value().find("Awa just add you to his list of players."), std::string::npos)
        << received->value();
    // Adding is one-sided: until now Kofi was just on Awa's list. After this each account names
    // the other.
    ajouter(kofi, "Awa");
    EXPECT_EQ(backend.store().findAccount("Awa")->amis, "Kofi");
    EXPECT_EQ(backend.store().findAccount("Kofi")->amis, "Awa");

    // The yellow, with green at 237/255 or about 0.93, marks a friend who is online. It appears
    // some frames after the list, once the room service has reported, hence the pump() below.
    const platform::Color enLigne{1, 237.0f / 255, 0, 1};
    auto couleur = [](Instance& joueur) {
        return joueur.driver.find("Ami0")->getComponent<platform::Image>()->color;
    };
    EXPECT_TRUE(pump([&] { return couleur(awa) == enLigne && couleur(kofi) == enLigne; }));
}

} // namespace
} // namespace semailles::frontend
