// Two backend processes on one PostgreSQL store, over real sockets: what one node is told, the
// other answers.
#include "backend_process.h"
#include "online/backend_requests.h"
#include "online/form_builder.h"
#include "server/backend/protocol.h"
#include "test_store.h"

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

namespace semailles::backend::testing {
namespace {

namespace requests = online::requests;
using Json = nlohmann::json;
using namespace std::chrono_literals;

struct Answer {
    int status = 0; // 0: no answer
    std::string body;
};

Answer post(int port, const std::string& form) {
    httplib::Client c("127.0.0.1", port);
    c.set_read_timeout(40, 0);
    auto res = c.Post("/connectunity/joueur.php", form, "application/x-www-form-urlencoded");
    return res ? Answer{res->status, res->body} : Answer{};
}

class Nodes : public ::testing::Test {
  protected:
    TestStore where;
    int started = 0;

    void SetUp() override {
        if (!where.isPostgres()) GTEST_SKIP() << "several nodes share PostgreSQL only";
    }
    std::unique_ptr<BackendProcess> node(std::vector<std::string> extra = {}) {
        std::vector<std::string> args = where.serverArgs();
        args.insert(args.end(), extra.begin(), extra.end());
        auto process = std::make_unique<BackendProcess>(args, where.folder() + "/node" + std::to_string(++started) + ".log");
        EXPECT_GT(process->port(), 0) << "a node did not start";
        return process;
    }
    // Creates an account through `port` and returns its credential.
    std::string open(int port, const std::string& pseudo) {
        Answer created = post(port, requests::creer(pseudo, "", "mdp_" + pseudo, "Niger", std::nullopt));
        EXPECT_EQ(created.body.rfind("True\n", 0), 0u) << pseudo << ": " << created.body;
        return created.body.substr(created.body.find('\n') + 1);
    }
};

struct Device {
    std::string id, token;
};

Device inscrire(int port) {
    Json ids = Json::parse(post(port, requests::inscrirePush()).body, nullptr, false);
    return {ids[0].value("idonesignal", ""), ids[0].value("pushtoken", "")};
}

std::string notifyForm(const Device& d, const std::string& jeton) {
    online::FormBuilder f;
    f.add("methode", "envoyerNotif").add("notification", R"({"include_player_ids":[")" + d.id + R"("]})");
    return requests::withJeton(f.body(), jeton);
}

TEST_F(Nodes, ANotificationQueuedThroughOneNodeIsFetchedThroughTheOtherAndOutlivesItsRestart) {
    auto a = node();
    auto b = node();
    std::string jeton = open(a->port(), "Awa");
    Device device = inscrire(b->port());

    // A long-poll held by one node is answered by a delivery through the other.
    auto waiting = std::async(std::launch::async, [&] {
        return post(b->port(), requests::attendreNotif(device.id, device.token));
    });
    std::this_thread::sleep_for(200ms); // the wait is parked on b
    ASSERT_EQ(post(a->port(), notifyForm(device, jeton)).body, "True");
    ASSERT_EQ(waiting.wait_for(5s), std::future_status::ready) << "the wait on the other node was not woken";
    Json got = Json::parse(waiting.get().body, nullptr, false);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]["contents"]["en"], "Awa challenges you in a game. He's waiting for you.");

    // One queued with no wait open survives the restart of the node that took it, and is handed
    // over once, through either node.
    ASSERT_EQ(post(a->port(), notifyForm(device, jeton)).body, "True");
    a->signalAndWait(SIGKILL);
    a = node();
    Json later = Json::parse(post(b->port(), requests::attendreNotif(device.id, device.token, true)).body);
    EXPECT_EQ(later.size(), 1u);
    EXPECT_EQ(post(a->port(), requests::attendreNotif(device.id, device.token, true)).body, "[]");
}

// The node holding the wait loses its link to the others' notifications (its listening connection
// is cut) just as one is queued elsewhere: once it is back, its waits ask the store again.
TEST_F(Nodes, AWaitOnANodeThatMissedANotificationIsAnsweredOnceItHearsAgain) {
    auto a = node();
    auto b = node();
    std::string jeton = open(a->port(), "Awa");
    Device device = inscrire(b->port());
    auto waiting = std::async(std::launch::async, [&] {
        return post(b->port(), requests::attendreNotif(device.id, device.token));
    });
    std::this_thread::sleep_for(200ms);
    ASSERT_EQ(where.column("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = "
                           "'semailles-backend listener' AND datname = current_database()"),
              (std::vector<std::string>{"t", "t"}));
    ASSERT_EQ(post(a->port(), notifyForm(device, jeton)).body, "True");
    ASSERT_EQ(waiting.wait_for(10s), std::future_status::ready) << "the wait was left to its end";
    EXPECT_EQ(Json::parse(waiting.get().body, nullptr, false).size(), 1u);
}

TEST_F(Nodes, TheMailboxLimitsHoldOverBothNodes) {
    auto a = node();
    auto b = node();
    std::string jeton = open(a->port(), "Awa");
    Device device = inscrire(a->port());
    int queued = 0;
    for (int i = 0; i < 8; ++i)
        if (post((i % 2 ? b : a)->port(), notifyForm(device, jeton)).body == "True") ++queued;
    EXPECT_EQ(queued, static_cast<int>(MailboxLimits{}.perSenderPerDevice));
}

TEST_F(Nodes, AZoneIncrementThroughOneNodeIsReadThroughTheOtherWithinTheLease) {
    auto a = node();
    auto b = node();
    std::string jeton = open(a->port(), "Kofi");
    auto scoreOfZone1 = [&](int port) {
        Json zones = Json::parse(post(port, requests::getAllInfoZone()).body, nullptr, false);
        return zones.is_array() ? zones[1].value("scorerouge", -1) : -1;
    };
    ASSERT_EQ(scoreOfZone1(b->port()), 0); // b's board now holds the zones
    ASSERT_EQ(post(a->port(), requests::withJeton(requests::incScoreZone("Rouge", 1, 5), jeton)).body, "True");
    auto written = std::chrono::steady_clock::now();
    EXPECT_EQ(scoreOfZone1(a->port()), 5); // the writer sees its write at once
    // Past the lease (and the read that renewed it), the other node has it.
    std::this_thread::sleep_until(written + Protocol::kZoneLease + 200ms);
    EXPECT_EQ(scoreOfZone1(b->port()), 5);
}

// One guesser, one address, its wrong passwords spread over both nodes: stopped at the count one
// node alone would stop it at. Likewise an address's bucket of attempts.
TEST_F(Nodes, TheLoginLimitsHoldAcrossNodes) {
    // Counts the answers before the first refusal, the attempts alternating between the nodes.
    auto allowedBeforeRefusal = [](BackendProcess& one, BackendProcess& other, auto form) {
        int answered = 0;
        for (int i = 0; i < 12; ++i) {
            if (post((i % 2 ? other : one).port(), form(i)).status == 429) break;
            ++answered;
        }
        return answered;
    };
    auto a = node({"--logins-per-address", "6"});
    auto b = node({"--logins-per-address", "6"});
    EXPECT_EQ(allowedBeforeRefusal(*a, *b, [](int) { return requests::inscrirePush(); }), 6);
    a->signalAndWait(SIGKILL);
    b->signalAndWait(SIGKILL);
    // Without a bucket per address, the wrong passwords for one name.
    a = node();
    b = node();
    open(a->port(), "Ama");
    int wrong = allowedBeforeRefusal(*a, *b, [](int i) { return requests::lirepseudo("Ama", "guess" + std::to_string(i)); });
    EXPECT_EQ(wrong, LoginLimiter::kFreeFailuresPerAddress);
    // The owner's right password from the same address still waits its turn on either node, then opens it.
    std::this_thread::sleep_for(LoginLimits{}.firstWait + 100ms);
    EXPECT_NE(post(b->port(), requests::lirepseudo("Ama", "mdp_Ama")).body.find("\"pseudo\":\"Ama\""), std::string::npos);
}

// Writers on one node, which is killed among them: every creation, notification and zone report
// it acknowledged is there through the other.
TEST_F(Nodes, AKilledNodeLosesNoAcknowledgedWrite) {
    auto a = node();
    auto b = node();
    std::string jeton = open(b->port(), "Zoe");
    Device device = inscrire(b->port());
    std::mutex mutex;
    std::vector<std::string> created;
    int notified = 0, reported = 0, reportsSent = 0;
    std::atomic<bool> dead{false};
    std::vector<std::thread> writers;
    for (int w = 0; w < 3; ++w)
        writers.emplace_back([&, w] {
            for (int i = 0; i < 400 && !dead; ++i) {
                if (w == 0) {
                    Answer got = post(a->port(), notifyForm(device, jeton));
                    if (got.status == 0) break;
                    std::lock_guard lock(mutex);
                    if (got.body == "True") ++notified;
                    continue;
                }
                // Appended: GCC 12 at -O3 reports a false -Wrestrict on "literal" + std::string.
                std::string name = std::string("k").append(std::to_string(w)).append("_").append(std::to_string(i));
                Answer got = post(a->port(), requests::creer(name, "", "mdp_" + name, "Niger", std::nullopt));
                if (got.status == 0) break;
                if (got.body.rfind("True\n", 0) != 0) continue;
                {
                    std::lock_guard lock(mutex);
                    created.push_back(name);
                    if (w == 2) ++reportsSent;
                }
                if (w != 2) continue;
                // The new account reports a point on zone 1: its first report, within its allowance.
                std::string itsJeton = got.body.substr(got.body.find('\n') + 1);
                Answer report = post(a->port(), requests::withJeton(requests::incScoreZone("Rouge", 1, 1), itsJeton));
                std::lock_guard lock(mutex);
                if (report.body == "True") ++reported;
                if (report.status == 0) break;
            }
        });
    auto until = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < until) {
        {
            std::lock_guard lock(mutex);
            if (created.size() >= 8 && notified >= 2 && reported >= 2) break;
        }
        std::this_thread::sleep_for(5ms);
    }
    a->signalAndWait(SIGKILL);
    dead = true;
    for (auto& t : writers) t.join();
    ASSERT_GE(created.size(), 8u);
    for (const std::string& name : created)
        EXPECT_EQ(post(b->port(), requests::ispseudoexiste(name)).body, "True") << name;
    Json kept = Json::parse(post(b->port(), requests::attendreNotif(device.id, device.token, true)).body);
    EXPECT_EQ(static_cast<int>(kept.size()), notified);
    // A report cut off before its answer may have been kept or not; an acknowledged one was.
    std::this_thread::sleep_for(Protocol::kZoneLease + 200ms);
    Json zones = Json::parse(post(b->port(), requests::getAllInfoZone()).body);
    EXPECT_GE(zones[1]["scorerouge"].get<int>(), reported);
    EXPECT_LE(zones[1]["scorerouge"].get<int>(), reportsSent);
}

} // namespace
} // namespace semailles::backend::testing
