/*
 * Checks over real HTTP that a failing store reaches the client as 503 and not as an internal
 * error. One fake store fails in each call; a second, derived from it, still resolves credentials,
 * so that requests get as far as their write. Each test builds a protocol and a server on such a
 * store, runs the server on its own thread and posts forms to it over loopback. The order matters:
 * bind before the thread starts, wait until the server runs before the first request, then stop
 * before joining.
 */
#include "server/backend/http_server.h"
#include "server/backend/protocol.h"
#include "test_store.h"

#include <httplib.h>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace semailles::backend {
namespace {

// A store whose every call fails, as an unreachable database does.
class UnreachableStore : public Store {
public:
    // Reports the failure by its return value, where the other overrides throw.
    bool ping() override { return false; }
    void initZones(const ZoneMap&) override { fail(); }
    // Overrides with a result need no return statement, since fail() is declared [[noreturn]] and
    // leaves by exception.
    bool createAccount(const NewAccount&) override { fail(); }
    std::optional<Account> findAccount(std::string_view) override { fail(); }
    bool updatePush(std::string_view, std::string_view, const std::optional<PushIds>&) override { fail(); }
    bool updateCounters(std::string_view, std::string_view, const Counters&) override { fail(); }
    bool updateFriends(std::string_view, std::string_view) override { fail(); }
    std::optional<Counters> bestPlayer() override { fail(); }
    Team assignTeam() override { fail(); }
    ZoneSnapshot zoneSnapshot(const ZoneMap&) override { fail(); }
    ZoneSnapshot applyZoneIncrement(const ZoneMap&, std::size_t, Team, int) override { fail(); }
    ZoneSnapshot markZoneNotified(const ZoneMap&, int, std::string_view) override { fail(); }
    void subscribe(std::string_view, const std::vector<int>&, Team) override { fail(); }
    void unsubscribe(std::string_view) override { fail(); }
    std::vector<int> subscribedZones(std::string_view) override { fail(); }
    std::vector<std::string> subscribers(int, Team) override { fail(); }
    bool lookalikeTaken(std::string_view) override { fail(); }
    void fillLookalikeKeys(const std::function<std::string(std::string_view)>&) override { fail(); }
    void replacePasswordHash(std::string_view, std::string_view) override { fail(); }
    void hashClearPushTokens(const std::function<std::string(std::string_view)>&) override { fail(); }
    void addCredential(std::string_view, std::string_view) override { fail(); }
    std::optional<std::string> credentialOwner(std::string_view) override { fail(); }
    std::optional<std::string> pushIdOwner(std::string_view) override { fail(); }
    void addPushDevice(std::string_view, std::string_view) override { fail(); }
    std::optional<std::string> pushDeviceTokenHash(std::string_view) override { fail(); }
    bool queueNotice(std::string_view, std::string_view, std::string_view, const MailboxLimits&) override { fail(); }
    std::vector<std::string> takeNotices(std::string_view) override { fail(); }
    bool claimGamesName(const GamesClaim&) override { fail(); }
    std::optional<std::string> gamesTokenHash(std::string_view) override { fail(); }
    std::optional<std::string> gamesAccountTokenHash(std::string_view) override { fail(); }
    std::vector<std::string> unkeyedGamesNames() override { fail(); }
    void keyGamesNames(const std::vector<GamesNameKeys>&) override { fail(); }
    int postScores(std::string_view, const std::vector<ScorePost>&) override { fail(); }
    BoardPage readBoard(std::string_view, int, std::string_view) override { fail(); }
    bool spendAllowance(std::string_view, std::string_view, const AllowanceDecision&) override { fail(); }
    std::optional<Team> keptTeam(std::string_view) override { fail(); }
    Team keepTeam(std::string_view, std::optional<Team>) override { fail(); }
    BookingOutcome bookMatch(const ZoneMap&, const MatchBooking&) override { fail(); }
    bool matchBooked(std::string_view) override { fail(); }

protected:
    // Protected, so a derived store can fail the same way. The text is internal: the second test
    // expects a different body in the answer.
    [[noreturn]] static void fail() { throw StoreError("connection lost"); }
};

// A store that still knows the credentials but whose writes fail.
class FailingWrites final : public UnreachableStore {
public:
    // Names Awa as the owner of whatever token is asked about, so a form with pseudo=Awa matches
    // its credential. The inherited calls still throw.
    std::optional<std::string> credentialOwner(std::string_view) override { return "Awa"; }
};

TEST(UnreachableStore, AnswersServiceUnavailableNeverInternalError) {
    std::string error;
    auto zones = loadZoneMap(testing::sourceZonesPath(), error);
    // Must come before *zones is used below: a failed load ends the test here with the loader's
    // message.
    ASSERT_TRUE(zones) << error;
    // Locals are destroyed in reverse order, so the server goes before the registry, protocol and
    // store it was given.
    UnreachableStore store;
    Passwords passwords(1);
    Protocol protocol(store, *zones, passwords, [] { return std::string(); });
    metrics::Registry registry;
    HttpServer server(protocol, store, HttpSettings{4, 1, {}}, registry, [](std::string_view) {});
    // Port 0 lets the system choose a free port, which server.port() then gives to the client.
    // Tests running side by side therefore don't collide.
    ASSERT_TRUE(server.bind("127.0.0.1", 0));
    std::thread serving([&] { server.run(); });
    while (!server.isRunning()) std::this_thread::yield();

    httplib::Client c("127.0.0.1", server.port());
    auto health = c.Get("/health");
    ASSERT_TRUE(health);
    // The server itself still answers; only the status tells that the store is down.
    EXPECT_EQ(health->status, 503);
    // A token of 66 characters, "j-" and 64 letters. This store can't name an owner for it, as
    // credentialOwner throws.
    const std::string jeton = "&jeton=j-" + std::string(64, 'a');
    // The forms mix reads and writes, with and without a token. The plain literals are wrapped in
    // std::string because a braced list in a range-for needs elements of one single type.
    for (std::string form : {"methode=lireami&pseudo=a" + jeton, std::string("methode=ispseudoexiste&pseudo=a"),
                             "methode=incScoreRougeZone&numero=1&inc=2" + jeton, std::string("methode=creer&pseudo=a&email=e&mdp=m&nompays=p"),
                             std::string("methode=getAllInfoZone"), std::string("methode=getDernierProfil")}) {
        auto res = c.Post("/connectunity/joueur.php", form, "application/x-www-form-urlencoded");
        // A null result means that no HTTP answer came at all, for example because the connection
        // dropped, so it is checked before the status is read.
        ASSERT_TRUE(res) << form;
        EXPECT_EQ(res->status, 503) << form;
    }
    // Input is still checked first: bad input stays a 400 even with the store down.
    auto bad = c.Post("/connectunity/joueur.php", "methode=incScoreRougeZone&numero=x&inc=2",
                      "application/x-www-form-urlencoded");
    ASSERT_TRUE(bad);
    // The form has a zone number that isn't numeric and also carries no token, yet the answer is
    // 400: neither the missing token nor the dead store decides it.
    EXPECT_EQ(bad->status, 400);
    // Stopping lets run() return, so that join() can finish. A thread still joinable when
    // destroyed would terminate the whole test program.
    server.stop();
    serving.join();
}

// The sender's credential is confirmed (and then remembered) before its write fails.
TEST(UnreachableStore, AWriteThatFailsAfterTheCredentialIsServiceUnavailableToo) {
    std::string error;
    auto zones = loadZoneMap(testing::sourceZonesPath(), error);
    ASSERT_TRUE(zones) << error;
    // Only credentialOwner differs from the store of the first test, so a 503 here comes from a
    // call made after the owner is known.
    FailingWrites store;
    Passwords passwords(1);
    Protocol protocol(store, *zones, passwords, [] { return std::string(); });
    metrics::Registry registry;
    HttpServer server(protocol, store, HttpSettings{4, 1, {}}, registry, [](std::string_view) {});
    ASSERT_TRUE(server.bind("127.0.0.1", 0));
    std::thread serving([&] { server.run(); });
    while (!server.isRunning()) std::this_thread::yield();

    httplib::Client c("127.0.0.1", server.port());
    const std::string jeton = "&jeton=j-" + std::string(64, 'a');
    // The pseudo has to be the name credentialOwner returns, or the request would be made for an
    // account the token doesn't own.
    const std::string counters = "methode=majinfojoueur&os=linux&pseudo=Awa&victoire=1&defaite=0&score=1&meilleurscore=1";
    // The counters form is sent twice on purpose: first with a token the server hasn't met, then
    // with the one it remembers. The third form takes another write path, a zone increment, with
    // the same token.
    for (const std::string& form : {counters + jeton, counters + jeton, "methode=incScoreBleuZone&numero=3&inc=2" + jeton}) {
        auto res = c.Post("/connectunity/joueur.php", form, "application/x-www-form-urlencoded");
        ASSERT_TRUE(res) << form;
        EXPECT_EQ(res->status, 503) << form;
        // The exact body is compared, so the exception's own "connection lost" must not show up in
        // the answer.
        EXPECT_EQ(res->body, "store unavailable\n") << form;
    }
    server.stop();
    serving.join();
}

} // namespace
} // namespace semailles::backend
