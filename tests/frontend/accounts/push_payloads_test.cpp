/*
 * Checks the push payloads down to their exact text and key order, then how push ids and opened
 * notifications come back into the program. The payload tests pass a fixed instant, kNow, instead
 * of reading a clock, so the send_after strings can be written out in full. The service test feeds
 * scripted HTTP answers to BackendPushService through a BackendClient, and opens notifications
 * made by the same payload builders. The last test needs no HTTP and calls IdsAvailable directly
 * on in-memory settings.
 */
#include "frontend/accounts/init_notification.h"
#include "online/backend_push_service.h"
#include "online/push_payloads.h"
#include "platform/headless/http/scripted_http_client.h"
#include "platform/settings/memory_settings_store.h"
#include "progress/settings_keys.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace semailles::online {
namespace {

using namespace std::chrono;

// 2026-12-24 02:00:00 UTC, a Thursday.
const system_clock::time_point kNow = sys_days{year{2026} / December / 24} + hours{2};

TEST(PushPayloads, FriendAddedAndInvitationInOrderWithTheirDelay) {
    // The raw string is compared, not parsed JSON, which fixes the key order and the compact
    // spacing as well as the texts. send_after lies ten seconds past kNow: 02:00:00 becomes
    // 02:00:10.
    std::string ajout = envoyerNotificationAjoutEtPartie("ajout", "id-1", "Awa", kNow);
    EXPECT_EQ(
        ajout,
        R"({"contents":{"en":"Awa just add you to his list of players. Add him to be able to play with him.",)"
        R"("fr":"Awa vient de vous rajouter dans sa liste de joueurs. Rajouter le pour pouvoir jouer avec lui.",)"
        R"("es":"Awa te ha añadido a su lista de jugadores. Añádelo para poder jugar con él.",)"
        R"("ja":"Awaがあなたをプレイヤーリストに追加しました。追加し返すと一緒に遊べます。",)"
        R"("ru":"Awa добавил вас в свой список игроков. Добавьте его, чтобы играть вместе."},)"
        R"("include_player_ids":["id-1"],"small_icon":"ic_launcher","large_icon":"ic_launcher",)"
        R"("android_sound":"percu_zen","ios_sound":"percu_zen","send_after":"Thursday, December 24, 2026 02:00:10"})");
    // "autre" gets the same invitation as "jouer": a type that is not "ajout" falls back to it
    // instead of failing.
    for (const char* type : {"jouer", "autre"}) {
        auto invitation = nlohmann::json::parse(envoyerNotificationAjoutEtPartie(type, "id-2", "Awa", kNow));
        EXPECT_EQ(invitation["contents"]["en"], "Awa challenges you in a game. He's waiting for you.");
        EXPECT_EQ(invitation["contents"]["fr"], "Awa vous défie dans une partie. Il vous attend.");
        EXPECT_FALSE(invitation.contains("data"));
    }
}

TEST(PushPayloads, AttackAlerts) {
    // ordered_json keeps the keys as the payload wrote them. Plain nlohmann::json sorts them by
    // name, so the order check on keys would prove nothing.
    auto alert = nlohmann::ordered_json::parse(alerteAttaque({"a", "b"}, 12, "Kofi", "Player 1", kNow));
    EXPECT_EQ(alert["include_player_ids"], nlohmann::json::array({"a", "b"}));
    EXPECT_EQ(alert["contents"]["en"],
              "Kofi is attacking an area you're defending. Be the first to confront him");
    EXPECT_EQ(alert["contents"]["fr"], "Kofi attaque une zone que tu défends. Soit le premier à l'affronter");
    EXPECT_EQ(alert["data"]["numZone"], "12");
    // The room is the zone number followed directly by the attacker's name: 12 and Kofi give
    // 12Kofi.
    EXPECT_EQ(alert["data"]["nomRoom"], "12Kofi");
    EXPECT_EQ(alert["send_after"], "Thursday, December 24, 2026 02:00:01");
    std::vector<std::string> keys;
    for (auto& [key, value] : alert.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"contents", "include_player_ids", "small_icon", "large_icon",
                                              "android_sound", "ios_sound", "data", "send_after"}));

    // No subscribers: nobody to send to. No games-service name: the default name, and the room is the zone.
    auto empty = nlohmann::json::parse(alerteAttaque({}, 3, "", "Player 1", kNow));
    EXPECT_EQ(empty["include_player_ids"], nlohmann::json::array());
    EXPECT_EQ(empty["contents"]["en"],
              "Player 1 is attacking an area you're defending. Be the first to confront him");
    EXPECT_EQ(empty["data"]["nomRoom"], "3");
}

TEST(PushPayloads, UniversalFullDateTimePattern) {
    // The day is padded to two digits, 3 becoming 03, and the hours run on a 24-hour clock.
    EXPECT_EQ(
        universalFullDateTime(sys_days{year{2027} / January / 3} + hours{23} + minutes{59} + seconds{59}),
        "Sunday, January 03, 2027 23:59:59");
    EXPECT_EQ(universalFullDateTime(sys_days{year{2024} / February / 29}),
              "Thursday, February 29, 2024 00:00:00");
}

TEST(BackendPushService, IdsFromTheBackendAndTheDataOfAnOpenedNotification) {
    platform::ScriptedHttpClient http;
    BackendClient client(http, "http://x/connectunity/joueur.php");
    BackendPushService push(client);
    std::vector<std::string> ids;
    push.requestIds([&](std::string id, std::string token) { ids = {id, token}; });
    // This callback must stay silent: its request gets the empty array, and a call would overwrite
    // the ids stored by the first one.
    push.requestIds([&](std::string, std::string) { ids = {"answer no ids"}; });
    http.answerBody(R"([{"idonesignal":"p-1","pushtoken":"t-1"}])");
    http.answerBody("[]");
    http.poll();
    EXPECT_EQ(ids, (std::vector<std::string>{"p-1", "t-1"}));
    EXPECT_EQ(http.posts()[0].body, "methode=inscrirePush");

    std::vector<std::string> opened;
    push.onOpened([&](const std::string& data) { opened.push_back(data); });
    push.opened(alerteAttaque({"p-1"}, 7, "Kofi", "Player 1", kNow));
    push.opened(envoyerNotificationAjoutEtPartie("jouer", "p-1", "Awa", kNow));
    // The listener receives the data object as compact text. The invitation carries no data, yet
    // the listener is still called, with {}.
    EXPECT_EQ(opened, (std::vector<std::string>{R"({"nomRoom":"7Kofi","numZone":"7"})", "{}"}));
}

TEST(PushIds, IdsReportedTwiceDoNotReplaceTheStoredOnes) {
    platform::MemorySettingsStore settings;
    frontend::IdsAvailable(settings, "id-1", "token-1");
    frontend::IdsAvailable(settings, "id-2", "token-2");
    EXPECT_EQ(settings.getString(progress::keys::idOneSignalJoueur), "id-1");
    EXPECT_EQ(settings.getString(progress::keys::pushTokenOneSignalJoueur), "token-1");
    // Each id on its own: a token that came without an id is still kept once.
    platform::MemorySettingsStore partial;
    partial.setString(progress::keys::idOneSignalJoueur, "id-0");
    // The id is already there and the token is not, so id-3 is refused while token-3 fills its
    // empty key. A single check covering both keys would lose the token.
    frontend::IdsAvailable(partial, "id-3", "token-3");
    EXPECT_EQ(partial.getString(progress::keys::idOneSignalJoueur), "id-0");
    EXPECT_EQ(partial.getString(progress::keys::pushTokenOneSignalJoueur), "token-3");
}

} // namespace
} // namespace semailles::online
