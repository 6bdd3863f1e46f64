// The in-game notifications on virtual time: asked every ten seconds, shown, opened.
#include "frontend/accounts/reception_notifications.h"
#include "frontend/lang/lang_resources.h"
#include "frontend/lang/lang_state.h"
#include "frontend/menus/scene_names.h"
#include "online/push_payloads.h"
#include "platform/headless/headless_driver.h"
#include "platform/headless/http/scripted_http_client.h"
#include "platform/services/desktop_notifications.h"
#include "progress/settings_keys.h"

#include <gtest/gtest.h>

namespace semailles::frontend {
namespace {

namespace keys = progress::keys;

class Reception : public ::testing::Test {
  protected:
    // Must stay declared before driver: options() runs while driver is being built and sets this
    // pointer. Declared after it, the nullptr initializer would run later and wipe the value. The
    // driver's options take ownership of the client, so this is just a view of it.
    platform::ScriptedHttpClient* http = nullptr;
    platform::HeadlessDriver driver{options()};
    std::vector<std::string> rooms;

    platform::HeadlessOptions options() {
        platform::HeadlessOptions o;
        auto scripted = std::make_unique<platform::ScriptedHttpClient>();
        http = scripted.get();
        o.http = std::move(scripted);
        return o;
    }
    // Builds three bare scenes, each holding one object named "Ecran" plus the scene name, so a
    // test can tell which screen is open by looking for that object. The reception is added to the
    // engine before the map loads.
    void SetUp() override {
        auto& engine = driver.engine();
        for (const char* name : {kSceneMap, kSceneListeAmis, kSceneInstruction})
            engine.registry().add(
                name, [name](platform::Scene& scene) { scene.createObject(std::string("Ecran") + name); });
        // Stands in for joining a room: the name is recorded and the zone number ignored, so a
        // test can check where a pressed alert would lead.
        engine.state<OuvertureAlerte>().rejoindreSalleAttaque = [this](int, const std::string& room) {
            rooms.push_back(room);
        };
        ajouterReceptionNotifications(engine);
        ASSERT_TRUE(driver.loadScene(kSceneMap));
    }
    void ids() {
        driver.settings().setString(keys::idOneSignalJoueur, "p-1");
        driver.settings().setString(keys::pushTokenOneSignalJoueur, "t-1");
    }
    // Gives an empty string when there is no Notification object, so comparing with "" checks that
    // no banner is up.
    std::string banner() { return driver.find("Notification") ? driver.text("Notification") : std::string(); }
};

TEST_F(Reception, NotificationsAreAskedForShownInTheLanguageAndOpened) {
    driver.advance(30);
    EXPECT_TRUE(http->posts().empty()); // no push ids, nothing to ask
    ids();
    driver.advance(10);
    ASSERT_EQ(http->posts().size(), 1u);
    EXPECT_EQ(http->posts()[0].body, "methode=attendreNotif&idonesignal=p-1&pushtoken=t-1&attente=0");
    // Taken from the driver's virtual clock, the one advance() moves, so the payload times agree
    // with the time the reception sees.
    auto now = driver.clock().utcNow();
    http->answerBody("[" + online::envoyerNotificationAjoutEtPartie("jouer", "p-1", "Awa", now) + "," +
                     online::alerteAttaque({"p-1"}, 7, "Kofi", "Player 1", now) + "]");
    driver.frames(2);
    EXPECT_EQ(banner(), "Awa challenges you in a game. He's waiting for you.");
    // Two notifications came in one answer but are shown one at a time, in the order received: the
    // attack alert appears once the invitation has had its kDuree.
    driver.advance(ReceptionNotifications::kDuree);
    EXPECT_EQ(banner(), "Kofi is attacking an area you're defending. Be the first to confront him");
    driver.press("Notification");
    // The room comes from nomRoom in the alert's data, zone 7 and Kofi. The press also closes the
    // banner, and with nothing left in the queue none follows.
    EXPECT_EQ(rooms, (std::vector<std::string>{"7Kofi"}));
    EXPECT_EQ(banner(), "");
}

TEST_F(Reception, AFriendsNotificationOpensTheFriendScreenInFrench) {
    driver.engine().state<LangState>().langueChoisie = "French";
    driver.settings().setString(keys::isIgotIt, "true");
    ids();
    driver.advance(10);
    http->answerBody(
        "[" + online::envoyerNotificationAjoutEtPartie("ajout", "p-1", "Awa", driver.clock().utcNow()) + "]");
    driver.frames(2);
    EXPECT_EQ(
        banner(),
        "Awa vient de vous rajouter dans sa liste de joueurs. Rajouter le pour pouvoir jouer avec lui.");
    driver.press("Notification");
    // The scene change may take several frames, so time runs until the friend screen's object
    // appears, up to the limit of 5.
    EXPECT_TRUE(driver.advanceUntil([&] { return driver.find("EcranListeAmis") != nullptr; }, 5));
}

// An attack alert and a friend's invitation speak the player's language, Spanish, Japanese and Russian
// too; a text the payload lacks in it reads in English.
TEST_F(Reception, NotificationsInThePlayersLanguage) {
    struct Case {
        const char* langue;
        const char* alerte;
        const char* invitation;
    };
    const Case table[] = {
        {"Russian", "Kofi атакует зону, которую вы защищаете. Будьте первым, кто примет бой",
         "Awa вызывает вас на партию. Он ждёт вас."},
        {"Spanish", "Kofi ataca una zona que defiendes. Sé el primero en enfrentarte a él",
         "Awa te desafía a una partida. Te está esperando."},
        {"Japanese", "Kofiがあなたの守るゾーンを攻撃しています。最初に迎え撃とう",
         "Awaがあなたに対戦を申し込みました。あなたを待っています。"},
        {"French", "Kofi attaque une zone que tu défends. Soit le premier à l'affronter",
         "Awa vous défie dans une partie. Il vous attend."},
    };
    ids();
    for (const auto& c : table) {
        driver.engine().state<LangState>().langueChoisie = c.langue;
        // Lets the interval pass so that a new request is waiting for the answer given below.
        driver.advance(10);
        const auto now = driver.clock().utcNow();
        http->answerBody("[" + online::alerteAttaque({"p-1"}, 7, "Kofi", "Player 1", now) + "," +
                         online::envoyerNotificationAjoutEtPartie("jouer", "p-1", "Awa", now) + "," +
                         R"({"contents":{"en":"English only","fr":"Français seulement"}}])");
        driver.frames(2);
        EXPECT_EQ(banner(), c.alerte) << c.langue;
        driver.advance(ReceptionNotifications::kDuree);
        EXPECT_EQ(banner(), c.invitation) << c.langue;
        driver.advance(ReceptionNotifications::kDuree);
        // The third payload has no Russian, Spanish or Japanese text, so those three turns expect
        // the English one. The std::string matters: comparing langue with a literal directly would
        // compare pointers, not characters.
        EXPECT_EQ(banner(), std::string(c.langue) == "French" ? "Français seulement" : "English only") << c.langue;
        // Lets the third banner run out. The four languages share one driver, and a banner left
        // over would show up in the next turn.
        driver.advance(ReceptionNotifications::kDuree);
    }
}

// Keeps each desktop notification as "title: body", so one string comparison covers both parts.
class RecordingDesktop final : public platform::DesktopNotifications {
  public:
    void show(const std::string& title, const std::string& body) override {
        shown.push_back(title + ": " + body);
    }
    std::vector<std::string> shown;
};

TEST_F(Reception, OnTheDesktopTooWhileTheWindowIsNotInFront) {
    auto desktop = std::make_shared<RecordingDesktop>();
    auto& access = driver.engine().state<platform::DesktopAccess>();
    access.notifications = desktop;
    ids();
    auto invitation =
        "[" + online::envoyerNotificationAjoutEtPartie("jouer", "p-1", "Awa", driver.clock().utcNow()) + "]";
    driver.advance(10);
    http->answerBody(invitation);
    driver.frames(2);
    // The banner is up by now, but with the window still in front nothing goes to the desktop.
    EXPECT_TRUE(desktop->shown.empty());
    access.windowInFront = false;
    driver.advance(ReceptionNotifications::kDuree +
                   ReceptionNotifications::kIntervalle); // shown, then the next ask
    http->answerBody(invitation);
    driver.frames(2);
    // Exactly one entry: the second invitation alone, as the first came while the window was in
    // front. The desktop message comes on top of the banner, which is checked next.
    EXPECT_EQ(desktop->shown,
              (std::vector<std::string>{"Semailles: Awa challenges you in a game. He's waiting for you."}));
    EXPECT_EQ(banner(), "Awa challenges you in a game. He's waiting for you.");
}

TEST_F(Reception, FailuresAndOddAnswersAreAskedAgainLater) {
    ids();
    driver.advance(10);
    http->answerTransportFailure();
    driver.advance(10);
    http->answerBody("not json");
    driver.advance(10);
    // Valid JSON with nothing to show: an entry without any text and an element that is not an
    // object. Both must be passed over without a banner.
    http->answerBody(R"([{"contents":{}}, 3])");
    driver.frames(2);
    EXPECT_EQ(banner(), "");
    // Three intervals, three requests: neither the transport failure nor the unreadable body
    // stopped the next ask, and neither caused an extra one.
    EXPECT_EQ(http->posts().size(), 3u);
}

} // namespace
} // namespace semailles::frontend
