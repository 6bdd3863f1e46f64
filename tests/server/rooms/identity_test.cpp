// The room server proves every hello's user id with the backend before it takes it: against the real
// backend in process, a backend that is down, and one that never answers.
#include "tests/server/backend/in_process_backend.h"
#include "tests/server/rooms/raw_client.h"
#include "tests/server/rooms/server_fixture.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace semailles::rooms_test {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;

std::string helloAs(const std::string& userId, const std::string& proof) {
    return Json{{"v", 1}, {"op", "hello"}, {"gameVersion", "0.1"}, {"userId", userId}, {"proof", proof}}
        .dump();
}

std::string opOf(const std::optional<std::string>& text) {
    if (!text) return "(nothing)";
    Json message = Json::parse(*text, nullptr, false);
    return message.is_object() ? message.value("op", "(no op)") : "(not JSON)";
}

// A loopback port on which nothing listens any more.
unsigned short closedPort() {
    boost::asio::io_context ioc;
    boost::asio::ip::tcp::acceptor acceptor(ioc, {boost::asio::ip::make_address("127.0.0.1"), 0});
    return acceptor.local_endpoint().port();
}

struct ProvenHellos : ::testing::Test {
    backend::testing::TestStore store;
    backend::testing::InProcessBackend backend{store};
    ServerFixture server{{}, "http://127.0.0.1:" + std::to_string(backend.port())};
    std::string token = claim("awa");

    // A games-service name and its token, claimed from the backend as the game does.
    std::string claim(const std::string& name) {
        httplib::Client http("127.0.0.1", backend.port());
        auto res = http.Post("/games/signin", "name=" + name, "application/x-www-form-urlencoded");
        return res && res->status == 200 ? Json::parse(res->body)["token"].get<std::string>() : std::string();
    }
};

TEST_F(ProvenHellos, TheGamesClientIsAcceptedWithItsProofAndTheProofIsNeverLogged) {
    ASSERT_FALSE(token.empty());
    BeastRoomsClient::Options options;
    options.url = server.url();
    options.proof = [this](const std::string& userId) { return userId == "awa" ? token : std::string(); };
    Player awa(std::make_unique<BeastRoomsClient>(options));
    awa->connect("0.1", "awa", "Awa");
    awa->joinLobby();
    ASSERT_TRUE(pumpUntil({&awa}, [&] { return awa->inLobby(); }));
    EXPECT_NE(server.logText().find("is user awa"), std::string::npos) << server.logText();
    EXPECT_EQ(server.logText().find(token), std::string::npos);
    EXPECT_EQ(backend.logLines().back().find(token), std::string::npos);
}

TEST_F(ProvenHellos, AnUnprovenHelloIsClosedAndItsUserIdNeverGoesOnline) {
    struct Case {
        const char* what;
        std::string userId, proof;
    } cases[] = {
        {"a wrong token", "awa", std::string(64, 'a')},
        {"another name's token", "kofi", token},
        {"no proof", "awa", ""},
    };
    for (const Case& c : cases) {
        RawClient raw(server.port());
        raw.sendText(helloAs(c.userId, c.proof));
        raw.sendText(R"({"v":1,"op":"joinLobby"})");
        auto closed = raw.closeReason(5s);
        ASSERT_TRUE(closed) << c.what;
        EXPECT_EQ(closed->first, 1008) << c.what;
        EXPECT_EQ(closed->second, "identity not proven") << c.what;
    }
    EXPECT_EQ(server.logText().find("is user"), std::string::npos) << server.logText();
}

// The game's client hears of the refusal and does not try again with the same secret.
TEST_F(ProvenHellos, TheGamesClientRefusedIsToldAndDoesNotRetry) {
    BeastRoomsClient::Options options;
    options.url = server.url();
    options.firstRetryDelay = 10ms;
    options.proof = [](const std::string&) { return std::string(64, 'a'); };
    Player awa(std::make_unique<BeastRoomsClient>(options));
    awa->connect("0.1", "awa", "Awa");
    ASSERT_TRUE(pumpUntil({&awa}, [&] { return awa.probe->saw("connectionLost"); }));
    EXPECT_TRUE(awa.probe->saw("connectionLost identity not proven"));
    EXPECT_EQ(awa->state(), RoomsState::Disconnected);
}

// The opponent's card is the backend's: a modified client that writes a name no account holds and any
// wins on its card, and says in its hello what record it likes, is shown under its proven id with the
// wins and defeats the backend keeps.
TEST_F(ProvenHellos, TheCardOfAPlayerIsItsProvenIdAndTheBackendsRecord) {
    for (const char* name : {"awa", "kofi"}) ASSERT_TRUE(backend.store().createAccount({name, {}, "", {}, "", "", {}}));
    ASSERT_TRUE(backend.store().updateCounters("awa", "linux", {7, 3, 0, 0}));
    const std::string kofiToken = claim("kofi");
    RawClient awa(static_cast<unsigned short>(server.port()));
    awa.sendText(Json{{"v", 1}, {"op", "hello"}, {"gameVersion", "0.1"}, {"userId", "awa"}, {"proof", token},
                      {"record", {{"victoire", 999}, {"defaite", 0}}}}.dump());
    auto next = [&](const std::string& op) {
        for (int i = 0; i < 50; ++i) {
            auto text = awa.nextText(std::chrono::seconds(5));
            if (!text) return Json();
            Json m = Json::parse(*text);
            if (m["op"] == op) return m;
        }
        return Json();
    };
    ASSERT_FALSE(next("connected").is_null());
    awa.sendText(Json{{"v", 1}, {"op", "joinOrCreate"}, {"name", "cartes"},
                      {"options", {{"maxPlayers", 2}, {"publishUserIds", true}, {"properties", {{"m", 1}, {"p", 0}, {"r", false}}}}}}
                     .dump());
    ASSERT_FALSE(next("roomJoined").is_null());
    awa.sendText(Json{{"v", 1}, {"op", "instantiate"}, {"prefab", "ProfilRouge"}, {"data", Json::array()}}.dump());
    const Json card = next("objectCreated");
    ASSERT_FALSE(card.is_null());

    BeastRoomsClient::Options options;
    options.url = server.url();
    options.proof = [&](const std::string&) { return kofiToken; };
    Player kofi(std::make_unique<BeastRoomsClient>(options));
    kofi->connect("0.1", "kofi", "kofi");
    kofi->joinRoom("cartes");
    ASSERT_TRUE(pumpUntil({&kofi}, [&] { return kofi->room() != nullptr; }));
    awa.sendText(Json{{"v", 1}, {"op", "rpc"}, {"viewId", card["viewId"]}, {"method", "majInfoProfil"},
                      {"args", {"personne", "Wins: 999", ""}}, {"buffered", true}}
                     .dump());
    ASSERT_TRUE(pumpUntil({&kofi}, [&] { return kofi.probe->saw("rpc majInfoProfil"); }));
    const auto& args = kofi.probe->calls.back().args;
    ASSERT_EQ(args.size(), 5u);
    EXPECT_EQ(std::get<std::string>(args[0]), "awa");
    EXPECT_EQ(std::get<std::string>(args[1]), "");
    EXPECT_EQ(std::get<std::int64_t>(args[3]), 7);
    EXPECT_EQ(std::get<std::int64_t>(args[4]), 3);
}

// What follows the hello waits for the backend's answer and is then handled in the order it was sent.
TEST_F(ProvenHellos, MessagesSentRightAfterTheHelloAreHandledInOrderOnceProven) {
    RawClient raw(server.port());
    raw.sendText(helloAs("awa", token));
    raw.sendText(R"({"v":1,"op":"joinLobby"})");
    raw.sendText(R"({"v":1,"op":"createRoom","name":"chez-awa","options":{}})");
    raw.sendText(R"({"v":1,"op":"findFriends","userIds":["awa"]})");
    std::vector<std::string> ops;
    for (int i = 0; i < 5; ++i)
        ops.push_back(opOf(raw.nextText(5s)));
    EXPECT_EQ(ops, (std::vector<std::string>{"connected", "lobbyJoined", "roomList", "roomJoined",
                                             "friendStatus"}));
}

// A hello the service refuses for its shape is refused with the service's reason, backend or not.
TEST_F(ProvenHellos, AMalformedHelloIsRefusedForWhatIsWrongWithIt) {
    struct Case {
        std::string hello, reason;
    } cases[] = {
        {R"({"v":1,"op":"hello","gameVersion":"0.1","userId":5,"proof":"x"})", "field userId must be text"},
        {R"({"v":1,"op":5,"userId":"awa"})", "missing field op"},
    };
    for (const Case& c : cases) {
        RawClient raw(server.port());
        raw.sendText(c.hello);
        auto closed = raw.closeReason(5s);
        ASSERT_TRUE(closed) << c.hello;
        EXPECT_EQ(closed->first, 1008) << c.hello;
        EXPECT_EQ(closed->second, c.reason) << c.hello;
    }
}

// Every check comes from the room server's one address, which the backend allows only so many open
// connections: a crowd of players saying hello together waits its turn instead of being turned away.
TEST(CrowdedHellos, ACrowdConnectingAtOnceIsProvenWithinTheBackendsLimitPerAddress) {
    backend::testing::TestStore store;
    backend::HttpSettings settings;
    settings.limits.maxConnectionsPerAddress = 8;
    backend::testing::InProcessBackend backend(store, settings);
    rooms::ServerOptions options;
    options.identityChecksAtOnce = 2;
    ServerFixture server(options, "http://127.0.0.1:" + std::to_string(backend.port()));
    httplib::Client http("127.0.0.1", backend.port());
    std::vector<std::unique_ptr<RawClient>> crowd;
    std::vector<std::string> tokens;
    for (int i = 0; i < 40; ++i) {
        auto res = http.Post("/games/signin", "name=joueur" + std::to_string(i),
                             "application/x-www-form-urlencoded");
        ASSERT_TRUE(res && res->status == 200);
        tokens.push_back(Json::parse(res->body)["token"].get<std::string>());
        crowd.push_back(std::make_unique<RawClient>(server.port()));
    }
    for (int i = 0; i < 40; ++i)
        crowd[i]->sendText(helloAs("joueur" + std::to_string(i), tokens[i]));
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(opOf(crowd[i]->nextText(10s)), "connected") << i;
}

TEST(UncheckedHellos, ABackendThatIsDownOrSilentClosesTheConnection) {
    boost::asio::io_context ioc;
    // Takes connections into its backlog and never answers them.
    boost::asio::ip::tcp::acceptor silent(ioc, {boost::asio::ip::make_address("127.0.0.1"), 0});
    struct Case {
        const char* what;
        std::string backendUrl;
    } cases[] = {
        {"down", "http://127.0.0.1:" + std::to_string(closedPort())},
        {"silent", "http://127.0.0.1:" + std::to_string(silent.local_endpoint().port())},
    };
    for (const Case& c : cases) {
        rooms::ServerOptions options;
        options.identityTimeout = 300ms;
        options.identityChecksAtOnce =
            1; // the second hello's time runs out while it waits for the first's slot
        ServerFixture server(options, c.backendUrl);
        RawClient first(server.port()), second(server.port());
        first.sendText(helloAs("awa", std::string(64, 'a')));
        second.sendText(helloAs("kofi", std::string(64, 'b')));
        for (RawClient* raw : {&first, &second}) {
            auto closed = raw->closeReason(5s);
            ASSERT_TRUE(closed) << c.what;
            EXPECT_EQ(closed->first, 1013) << c.what;
            EXPECT_EQ(closed->second, "identity could not be checked") << c.what;
        }
    }
}

TEST(IdentityOptions, TheBackendAndTrustAreReadFromTheCommandLine) {
    std::string error;
    auto defaults = rooms::parseServerOptions({}, error);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->backendUrl, "http://127.0.0.1:8080");
    EXPECT_FALSE(defaults->trustUserIds);
    auto given =
        rooms::parseServerOptions({"--backend", "http://[::1]:8081/api/", "--trust-user-ids"}, error);
    ASSERT_TRUE(given) << error;
    EXPECT_TRUE(given->trustUserIds);
    auto address = rooms::parseBackendUrl(given->backendUrl);
    ASSERT_TRUE(address);
    EXPECT_EQ(address->host, "::1");
    EXPECT_EQ(address->port, "8081");
    EXPECT_EQ(address->basePath, "/api");
    for (const char* bad : {"ws://127.0.0.1:8080", "http://", "http://host:0", "http://host:99999",
                            "http://user@host:80", "http://[::1"})
        EXPECT_FALSE(rooms::parseServerOptions({"--backend", bad}, error)) << bad;
}

} // namespace
} // namespace semailles::rooms_test
