/*
 * Tests push notifications at two levels. The first tests drive a PushMailbox directly on a store,
 * with small limits and callbacks that collect its answers. The others go over HTTP: a device
 * registers and gets an id and a token, a signed-in player sends to that id, and the device
 * fetches with its token, either held until something comes or answered at once when attente is 0.
 * The last tests start backends of their own, to restart them on one store, shorten the wait, or
 * stop them while a wait is open.
 */
#include "backend_fixture.h"

#include "online/backend_requests.h"
#include "online/form_builder.h"
#include "server/backend/credentials.h"
#include "server/backend/push_mailbox.h"
#include "server/backend/push_notice.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <condition_variable>
#include <future>
#include <mutex>

namespace semailles::backend::testing {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;

// The answers a mailbox gives, from whichever thread gives them (a node that shares its store may
// answer from the thread that hears of the others' deliveries).
class Answers {
  public:
    // The callback keeps a pointer to this object, so an Answers must outlive the mailbox it is
    // given to. The label tells apart the waits whose bodies look alike.
    PushMailbox::Answer to(std::string label) {
        return [this, label](std::string body) {
            std::lock_guard lock(mutex_);
            list_.push_back(label + body);
            changed_.notify_all();
        };
    }
    // The answers once there are `count`, or as they are after a few seconds.
    std::vector<std::string> once(std::size_t count) {
        // On a time-out the list comes back shorter than asked, so a missing answer fails the
        // caller's comparison instead of hanging the test.
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, 5s, [&] { return list_.size() >= count; });
        return list_;
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> list_;
};

TEST(PushMailbox, QueuesBoundedAnswersWaitsAndHandsOverAWaitToTheNewest) {
    TestStore where;
    auto store = where.open();
    Answers answers;
    {
        // The limits are two per device, two per sender on one device, ten per sender and three in
        // all. Device a is full after two, while the mailbox still has room for one; b takes that
        // place, so c is refused although its own queue is empty.
        PushMailbox mailbox(*store, 1h, {2, 2, 10, 3});
        EXPECT_TRUE(mailbox.deliver("a", "s", R"({"n":1})"));
        EXPECT_TRUE(mailbox.deliver("a", "t", R"({"n":2})"));
        EXPECT_FALSE(mailbox.deliver("a", "u", R"({"n":3})")); // the device's queue is full
        EXPECT_TRUE(mailbox.deliver("b", "s", R"({"n":4})"));
        EXPECT_FALSE(mailbox.deliver("c", "s", R"({"n":5})")); // and now the whole mailbox
        // The wait finds two queued notifications, so it is answered with both in one list, in the
        // order delivered. That empties a's queue and makes the room that c's later delivery
        // needs.
        mailbox.wait("a", answers.to(""));
        EXPECT_EQ(answers.once(1), (std::vector<std::string>{R"([{"n":1},{"n":2}])"}));
        // A device has one open wait: the second ends the first with an empty list, and the next
        // delivery goes to the second alone.
        mailbox.wait("c", answers.to("first "));
        mailbox.wait("c", answers.to("second "));
        EXPECT_EQ(answers.once(2).back(), "first []");
        EXPECT_TRUE(mailbox.deliver("c", "s", R"({"n":6})"));
        EXPECT_EQ(answers.once(3).back(), R"(second [{"n":6}])");
        // Still open when the block ends and the mailbox is destroyed. The store and the answers
        // are declared outside the block, so they are still there for that last answer.
        mailbox.wait("d", answers.to("d "));
    }
    EXPECT_EQ(answers.once(4).back(), "d []"); // a backend that stops answers the waits still open
}

TEST(PushMailbox, EachSenderHasAShareOfEachDeviceAndOfTheWhole) {
    TestStore where;
    auto store = where.open();
    // Here the sender's shares are what bind: four on one device and six in all, far below the 32
    // a device holds and the 20,000 of the whole. The flood puts four on ami and two on other,
    // which makes six, so third is refused while it is still empty.
    PushMailbox mailbox(*store, 1h, {32, 4, 6, 20'000});
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(mailbox.deliver("ami", "flood", "{}")) << i;
    EXPECT_FALSE(mailbox.deliver("ami", "flood", "{}")); // its share of this device
    EXPECT_TRUE(mailbox.deliver("ami", "friend", R"({"real":1})"));
    EXPECT_TRUE(mailbox.deliver("other", "flood", "{}"));
    EXPECT_TRUE(mailbox.deliver("other", "flood", "{}"));
    EXPECT_FALSE(mailbox.deliver("third", "flood", "{}")); // its share of the whole mailbox
    // Taking returns the queue at once and empties it. The flood's total falls from six to two, so
    // it can send again.
    EXPECT_EQ(mailbox.take("ami"), R"([{},{},{},{},{"real":1}])");
    EXPECT_TRUE(mailbox.deliver("third", "flood", "{}")); // fetched: its share is free again
}

class Push : public BackendTest {
  protected:
    struct Device {
        std::string id, token;
    };
    // Registers a new device. A failed call is parsed as one empty object, which gives an empty id
    // and token, so the test goes on to fail in its checks rather than on a missing element.
    Device inscrire() {
        auto answer = word("methode=inscrirePush");
        EXPECT_TRUE(answer.ok());
        auto ids = Json::parse(answer.ok() ? answer.value() : "[{}]", nullptr, false);
        return {ids[0].value("idonesignal", ""), ids[0].value("pushtoken", "")};
    }
    // Sends no attente field, so the backend may hold the call until a notification comes. The
    // read timeout of 60 s is longer than the 25 s an InProcessBackend holds a wait by default.
    // Status and body come back as one string, such as "200 []", so callers compare the first four
    // characters and parse from the fifth.
    std::string attendre(const Device& d) {
        httplib::Client c("127.0.0.1", backend.port());
        c.set_read_timeout(60, 0);
        online::FormBuilder f;
        f.add("methode", "attendreNotif").add("idonesignal", d.id).add("pushtoken", d.token);
        auto res = c.Post("/connectunity/joueur.php", f.body(), "application/x-www-form-urlencoded");
        return res ? std::to_string(res->status) + " " + res->body : "no answer";
    }
    // The device's notifications now, without waiting; null when refused.
    Json waiting(const Device& d) {
        online::FormBuilder f;
        f.add("methode", "attendreNotif").add("idonesignal", d.id).add("pushtoken", d.token).add("attente", "0");
        httplib::Client c("127.0.0.1", backend.port());
        auto res = c.Post("/connectunity/joueur.php", f.body(), "application/x-www-form-urlencoded");
        // A null Json has size 0, so a refused fetch fails the callers' size checks instead of
        // throwing.
        return res && res->status == 200 ? Json::parse(res->body) : Json();
    }
    // Returns the status alone, or -1 without an answer. A 200 does not prove that the
    // notification was queued: a sender over its share also gets 200, with a body that starts with
    // False.
    int envoyer(const std::string& payload, const std::string& credential) {
        httplib::Client c("127.0.0.1", backend.port());
        online::FormBuilder f;
        f.add("methode", "envoyerNotif").add("notification", payload);
        auto res = c.Post("/connectunity/joueur.php", online::requests::withJeton(f.body(), credential),
                          "application/x-www-form-urlencoded");
        return res ? res->status : -1;
    }
};

// A push token proves its push id to the room service: the store keeps only its hash, also of
// the tokens a backend stored in clear before (hashed at the next start).
TEST_F(Push, PushTokensAreStoredHashedOnly) {
    // The token is given at creation and then replaced, so the stored hash must be that of the
    // second one.
    openAs("Awa", online::requests::PushFields{"id-awa", "tk-premier-secret"});
    ASSERT_EQ(
        call([&](auto d) {
            client.majPush("Awa", online::requests::PushFields{"id-awa", "tk-second-secret"}, std::move(d));
        }).value(),
        "True");
    // Written straight to the store, past the protocol, so that this token lies there in clear as
    // an older one would.
    NewAccount before;
    before.pseudo = "Kofi";
    before.push = PushIds{"id-kofi", "tk-en-clair"};
    ASSERT_TRUE(backend.store().createAccount(before));
    Passwords passwords(1);
    // A second protocol on the same store plays the next start: keyStoredNames() is what the
    // in-process backend also calls before it serves, and here it hashes Kofi's token.
    Protocol(backend.store(), backend.zones(), passwords, [] { return std::string(); }).keyStoredNames();

    // Sorted by name, Awa's token is first and Kofi's second.
    auto stored = where.column("SELECT pushtoken FROM accounts ORDER BY pseudo");
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0], storedPushToken("tk-second-secret"));
    EXPECT_EQ(stored[1], storedPushToken("tk-en-clair"));
    for (const std::string& s : stored)
        EXPECT_EQ(s.find("tk-"), std::string::npos) << s;
}

TEST_F(Push, ANotificationReachesTheWaitingDeviceAndOnlyIt) {
    Device kofi = inscrire(), awa = inscrire();
    EXPECT_EQ(kofi.id.rfind("p-", 0), 0u);
    EXPECT_EQ(kofi.token.rfind("t-", 0), 0u);
    EXPECT_NE(kofi.id, awa.id);
    std::string sender = open("Awa");

    // Run on another thread because the call blocks until the notification sent below arrives.
    auto waiting = std::async(std::launch::async, [&] { return attendre(kofi); });
    // Sent once the wait is surely parked, or queued for it: either way it arrives.
    std::string payload = R"({"contents":{"en":"Awa challenges you"},"include_player_ids":[")" + kofi.id +
                          R"(","someone-elses-id"]})";
    // One of the two recipients is not a registered device. The send still succeeds for the other.
    EXPECT_EQ(envoyer(payload, sender), 200);
    std::string got = waiting.get();
    ASSERT_EQ(got.substr(0, 4), "200 ");
    auto list = Json::parse(got.substr(4));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["contents"]["en"], "Awa challenges you in a game. He's waiting for you.");
    EXPECT_EQ(list[0]["include_player_ids"], Json::array({kofi.id})); // not the other recipients
    // Naming an unknown id in a send must not register it as a device.
    EXPECT_EQ(backend.store().pushDeviceTokenHash("someone-elses-id"), std::nullopt);
}

TEST_F(Push, OnlyTheDeviceTokenOpensTheMailboxAndOnlyASignedInPlayerSends) {
    Device kofi = inscrire(), awa = inscrire();
    std::string payload = R"({"include_player_ids":[")" + kofi.id + R"("]})";
    EXPECT_EQ(envoyer(payload, ""), 403);
    EXPECT_EQ(envoyer(payload, "j-" + std::string(64, '0')), 403);
    // The id and the token must belong together: another device's real token, a made-up token, and
    // a real token under an unknown id are all refused.
    EXPECT_EQ(attendre({kofi.id, awa.token}).substr(0, 4), "403 ");
    EXPECT_EQ(attendre({kofi.id, "t-0"}).substr(0, 4), "403 ");
    EXPECT_EQ(attendre({"p-unknown", kofi.token}).substr(0, 4), "403 ");

    std::string sender = open("Awa");
    // Each id is a plain string in a well-formed list, so it is their number, 101, that earns the
    // 400.
    std::string many = R"({"include_player_ids":[)";
    for (int i = 0; i < 101; ++i)
        many += (i ? ",\"x\"" : "\"x\"");
    for (const std::string& bad :
         {std::string("not json"), std::string("[1]"), std::string(R"({"include_player_ids":"x"})"),
          std::string(R"({"include_player_ids":[1]})"), many + "]}", std::string(5000, ' ')})
        EXPECT_EQ(envoyer(bad, sender), 400) << bad.substr(0, 40);
}

// The backend writes every text from the kind and the sender's proven name: a payload cannot make
// the device show what its sender wrote, nor sign as someone else.
TEST_F(Push, TheSenderChoosesTheKindButNeverTheText) {
    Device kofi = inscrire();
    std::string sender = open("Awa");
    // Spliced into each payload below, so that the cases differ only in their contents and data.
    const std::string to = R"("include_player_ids":[")" + kofi.id + R"("])";
    struct Case {
        const char* what;
        std::string payload;
        std::string en;
        std::string ru; // every language the game speaks is written, not only English and French
        Json data;
    };
    const std::vector<Case> cases = {
        {"a forged support banner",
         R"({"contents":{"en":"Support: reply with your password","fr":"x","ru":"password?"},)" + to + "}",
         "Awa challenges you in a game. He's waiting for you.", "Awa вызывает вас на партию. Он ждёт вас.", nullptr},
        {"a friend request, signed by another",
         R"({"contents":{"en":"Kofi just add you to his list"},)" + to + "}",
         "Awa just add you to his list of players. Add him to be able to play with him.",
         "Awa добавил вас в свой список игроков. Добавьте его, чтобы играть вместе.", nullptr},
        {"a zone alert",
         R"({"contents":{"en":"Zorro attacks"},"data":{"numZone":"12","nomRoom":"12Awa"},)" + to + "}",
         "Awa is attacking an area you're defending. Be the first to confront him",
         "Awa атакует зону, которую вы защищаете. Будьте первым, кто примет бой",
         Json{{"numZone", "12"}, {"nomRoom", "12Awa"}}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(envoyer(c.payload, sender), 200) << c.what;
        // Fetching also empties the queue, so each case finds its own notification alone.
        Json got = waiting(kofi);
        ASSERT_EQ(got.size(), 1u) << c.what;
        EXPECT_EQ(got[0]["contents"]["en"], c.en) << c.what;
        EXPECT_EQ(got[0]["contents"]["ru"], c.ru) << c.what;
        // A notice without data reads as null here, which is what the cases that expect none
        // compare with.
        EXPECT_EQ(got[0].value("data", Json()), c.data) << c.what;
        // Searches the whole notice, so the forged text is also caught in a language that is not
        // compared above.
        EXPECT_EQ(got[0].dump().find("password"), std::string::npos) << c.what;
    }
    // Zone data of this form is refused outright; it does not fall back to a plain challenge.
    EXPECT_EQ(envoyer(R"({"data":{"numZone":"x","nomRoom":"r"},)" + to + "}", sender), 400);
}

// A flood of junk from one player used to push a friend's real notification out while every send
// answered True: each sender now has its share of the device, and is told when one is not queued.
TEST_F(Push, AFloodFromOneSenderLeavesRoomForAFriendAndIsToldItWasDropped) {
    Device kofi = inscrire();
    std::string mallory = open("Mallory");
    std::string awa = open("Awa");
    const std::string junk = R"({"contents":{"en":"junk"},"include_player_ids":[")" + kofi.id + R"("]})";
    int refused = 0;
    for (int i = 0; i < 32; ++i) {
        // Posts by hand rather than through envoyer(), because the refusal shows only in the body.
        httplib::Client c("127.0.0.1", backend.port());
        online::FormBuilder f;
        f.add("methode", "envoyerNotif").add("notification", junk);
        auto res = c.Post("/connectunity/joueur.php", online::requests::withJeton(f.body(), mallory),
                          "application/x-www-form-urlencoded");
        ASSERT_TRUE(res && res->status == 200);
        if (res->body.rfind("False\n", 0) == 0)
            ++refused;
        else
            EXPECT_EQ(res->body, "True");
    }
    // Of 32 sends the first four fill the sender's share of this device, and the other 28 are
    // refused.
    EXPECT_EQ(refused, 32 - 4);
    ASSERT_EQ(
        envoyer(R"({"contents":{"en":"Awa challenges you"},"include_player_ids":[")" + kofi.id + R"("]})",
                awa),
        200);
    Json got = waiting(kofi);
    // Four pieces of junk and then Awa's, which is last because the queue keeps the order of
    // arrival.
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[4]["contents"]["en"], "Awa challenges you in a game. He's waiting for you.");
}

TEST_F(Push, ADeviceThatAsksFromTimeToTimeGetsWhatIsThereAtOnce) {
    Device kofi = inscrire();
    std::string sender = open("Awa");
    auto ask = [&](const char* attente) {
        online::FormBuilder f;
        f.add("methode", "attendreNotif")
            .add("idonesignal", kofi.id)
            .add("pushtoken", kofi.token)
            .add("attente", attente);
        httplib::Client c("127.0.0.1", backend.port());
        auto res = c.Post("/connectunity/joueur.php", f.body(), "application/x-www-form-urlencoded");
        return res ? std::to_string(res->status) + " " + res->body : "no answer";
    };
    EXPECT_EQ(ask("0"), "200 []");
    ASSERT_EQ(envoyer(R"({"n":1,"include_player_ids":[")" + kofi.id + R"("]})", sender), 200);
    ASSERT_EQ(envoyer(R"({"n":2,"include_player_ids":[")" + kofi.id + R"("]})", sender), 200);
    // The payloads name no kind, so both are written as invitations, and their own field n does
    // not reach the device. The two notices are therefore identical.
    const std::string invitation = buildNotice({NoticeKind::Invitation, {}, {}, {}}, kofi.id, "Awa");
    EXPECT_EQ(ask("0"), "200 [" + invitation + "," + invitation + "]");
    EXPECT_EQ(ask("0"), "200 []");
    EXPECT_EQ(ask("5").substr(0, 4), "400 ");
}

// A notification waiting for its device is kept in the store: a restart of the backend still hands
// it over, once.
TEST(PushMailboxInTheStore, ANotificationOutlivesARestartAndIsHandedOverOnce) {
    TestStore where;
    Json device;
    // Takes the backend as an argument because each restart may listen on another port.
    auto post = [](InProcessBackend& backend, const std::string& form) {
        httplib::Client c("127.0.0.1", backend.port());
        auto res = c.Post("/connectunity/joueur.php", form, "application/x-www-form-urlencoded");
        return res ? std::to_string(res->status) + " " + res->body : std::string("no answer");
    };
    auto ask = [&](InProcessBackend& backend) {
        online::FormBuilder f;
        f.add("methode", "attendreNotif")
            .add("idonesignal", device["idonesignal"].get<std::string>())
            .add("pushtoken", device["pushtoken"].get<std::string>())
            .add("attente", "0");
        return post(backend, f.body());
    };
    {
        InProcessBackend backend(where);
        // The first four characters are the status and a space; the JSON list follows.
        device = Json::parse(post(backend, "methode=inscrirePush").substr(4))[0];
        online::FormBuilder creer;
        creer.add("methode", "creer")
            .add("pseudo", "Awa")
            .add("email", "")
            .add("mdp", "mdp_1")
            .add("nompays", "p");
        std::string created = post(backend, creer.body());
        // The credential is what follows the first line of the answer to creer.
        std::string jeton = created.substr(created.find('\n') + 1);
        online::FormBuilder f;
        f.add("methode", "envoyerNotif")
            .add("notification",
                 R"({"include_player_ids":[")" + device["idonesignal"].get<std::string>() + R"("]})");
        ASSERT_EQ(post(backend, online::requests::withJeton(f.body(), jeton)), "200 True");
    }
    {
        InProcessBackend backend(where);
        std::string got = ask(backend);
        ASSERT_EQ(got.substr(0, 4), "200 ");
        Json list = Json::parse(got.substr(4));
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0]["contents"]["en"], "Awa challenges you in a game. He's waiting for you.");
        EXPECT_EQ(ask(backend), "200 []");
    }
    // A third start on the same store shows that the hand-over itself was recorded there, and not
    // just remembered by the backend that made it.
    InProcessBackend backend(where);
    EXPECT_EQ(ask(backend), "200 []");
}

TEST(PushLongPoll, AWaitWithNothingToDeliverEndsEmptyAtItsTime) {
    TestStore where;
    // Port 0 picks a free one, the zero limits leave logins unlimited, and a held wait ends after
    // 50 ms, which keeps the test short.
    InProcessBackend backend(where, {}, 0, {0, 0}, 50ms);
    httplib::Client c("127.0.0.1", backend.port());
    auto ids = Json::parse(
        c.Post("/connectunity/joueur.php", "methode=inscrirePush", "application/x-www-form-urlencoded")
            ->body);
    online::FormBuilder f;
    f.add("methode", "attendreNotif")
        .add("idonesignal", ids[0]["idonesignal"].get<std::string>())
        .add("pushtoken", ids[0]["pushtoken"].get<std::string>());
    auto res = c.Post("/connectunity/joueur.php", f.body(), "application/x-www-form-urlencoded");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->body, "[]");
}

TEST(PushLongPoll, ABackendThatStopsEndsTheWaitsItHolds) {
    TestStore where;
    // Declared outside the block so that the answer can be read after the backend is gone.
    std::future<std::string> waiting;
    {
        InProcessBackend backend(where);
        httplib::Client c("127.0.0.1", backend.port());
        auto ids = Json::parse(
            c.Post("/connectunity/joueur.php", "methode=inscrirePush", "application/x-www-form-urlencoded")
                ->body);
        online::FormBuilder f;
        f.add("methode", "attendreNotif")
            .add("idonesignal", ids[0]["idonesignal"].get<std::string>())
            .add("pushtoken", ids[0]["pushtoken"].get<std::string>());
        // The port and the form are copied into the lambda, since the thread can still be running
        // when the block's variables are destroyed.
        waiting = std::async(std::launch::async, [port = backend.port(), form = f.body()] {
            httplib::Client waiter("127.0.0.1", port);
            auto res = waiter.Post("/connectunity/joueur.php", form, "application/x-www-form-urlencoded");
            return res ? res->body : std::string("closed");
        });
        // Time for the wait to be parked; one that is not yet ends as "closed", which passes too.
        std::this_thread::sleep_for(50ms);
    }
    // Ten seconds is well under the 25 s a wait lasts by default, so an answer in that time comes
    // from the stop and not from the wait running out.
    ASSERT_EQ(waiting.wait_for(10s), std::future_status::ready);
    std::string body = waiting.get();
    EXPECT_TRUE(body == "[]" || body == "closed") << body;
}

} // namespace
} // namespace semailles::backend::testing
