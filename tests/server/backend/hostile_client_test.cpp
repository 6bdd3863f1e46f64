// The HTTP layer against clients that send what no well-behaved client would: raw bytes over
// loopback, with short deadlines so that the slow cases end quickly.
#include "in_process_backend.h"
#include "raw_client.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace semailles::backend::testing {
namespace {

using namespace std::chrono_literals;

// The pool sizes are part of what the tests rely on: four workers can be outnumbered by slow
// connections, and a single hashing thread makes logins queue. The default of 256 per address
// leaves room for the 140 connections one test opens from loopback.
HttpSettings withDeadlines(std::chrono::milliseconds header, std::chrono::milliseconds body,
                           int perAddress = 256) {
    HttpSettings s;
    s.workers = 4;
    s.hashWorkers = 1;
    s.limits.headerTimeout = header;
    s.limits.bodyTimeout = body;
    s.limits.maxConnectionsPerAddress = perAddress;
    return s;
}

// The form must already be encoded, as its size is sent as it stands. Extra headers are whole
// lines with their own \r\n, such as "Connection: close\r\n". The length is exact, so several
// results can be joined into one pipelined send.
std::string post(std::string_view form, std::string_view extraHeaders = "") {
    return "POST /connectunity/joueur.php HTTP/1.1\r\nHost: x\r\nContent-Type: "
           "application/x-www-form-urlencoded\r\n" +
           std::string(extraHeaders) + "Content-Length: " + std::to_string(form.size()) + "\r\n\r\n" +
           std::string(form);
}

// The account name in it is what tests look up afterwards to prove that a refused request was not
// run.
constexpr std::string_view kSmuggled = "methode=creerJoueur&pseudo=smuggled&os=android";

// The bytes go out exactly as written, and the body is compared in full, final newline included.
struct Refused {
    const char* why;
    std::string bytes;
    int status;
    const char* body;
};

// Each of these could be framed two ways by a proxy in front, or is not HTTP: refused whole,
// never run, and the connection closed since where the next request starts is unknown.
std::vector<Refused> refusedRequests() {
    // Ends after the Host line without the blank line, so each case can add its own headers and
    // close the header block itself.
    const std::string head = "POST /connectunity/joueur.php HTTP/1.1\r\nHost: x\r\n";
    const std::string form(kSmuggled);
    // The chunk size is written by hand: kSmuggled is 46 bytes, 2e in hexadecimal. If the form
    // changes, this number must change with it, or the chunked cases would be malformed for
    // another reason than the one they test.
    const std::string chunked = "2e\r\n" + form + "\r\n0\r\n\r\n";
    const std::string length = std::to_string(form.size());
    // Two cases need care. The NUL is built with std::string(1, '\0') because a literal would end
    // at it. The huge length is sent with no body at all, so its 413 has to come from the headers
    // alone.
    return {
        {"two different lengths", head + "Content-Length: " + length + "\r\nContent-Length: 5\r\n\r\n" + form,
         400, "ambiguous request length\n"},
        {"chunked, then a length",
         head + "Transfer-Encoding: chunked\r\nContent-Length: " + length + "\r\n\r\n" + chunked, 400,
         "ambiguous request length\n"},
        {"a length, then chunked",
         head + "Content-Length: " + length + "\r\nTransfer-Encoding: chunked\r\n\r\n" + chunked, 400,
         "ambiguous request length\n"},
        {"unknown coding", head + "Transfer-Encoding: gzip\r\n\r\n" + form, 400,
         "ambiguous request length\n"},
        {"unknown coding before a length",
         head + "Transfer-Encoding: identity\r\nContent-Length: " + length + "\r\n\r\n" + form, 400,
         "ambiguous request length\n"},
        {"unknown coding before chunked", head + "Transfer-Encoding: gzip, chunked\r\n\r\n" + chunked, 400,
         "ambiguous request length\n"},
        {"chunked twice", head + "Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n\r\n" + chunked,
         400, "ambiguous request length\n"},
        {"NUL in a header",
         head + "X-Note: a" + std::string(1, '\0') + "b\r\nContent-Length: " + length + "\r\n\r\n" + form,
         400, "malformed request\n"},
        {"length not a number", head + "Content-Length: 4a\r\n\r\n" + form, 400,
         "ambiguous request length\n"},
        {"header without a colon", head + "Content-Length " + length + "\r\n\r\n" + form, 400,
         "malformed request\n"},
        {"not HTTP", "HELLO\r\n\r\n", 400, "malformed request\n"},
        {"huge length", head + "Content-Length: 99999999999\r\n\r\n", 413, "form too large\n"},
        {"headers too large", head + "X-Pad: " + std::string(10'000, 'p') + "\r\n\r\n", 431,
         "headers too large\n"},
    };
}

// Deadlines far longer than the tests wait: every answer here comes without waiting for one.
class PromptAnswers : public ::testing::Test {
  protected:
    TestStore where;
    InProcessBackend backend{where, withDeadlines(30s, 30s)};
};

TEST_F(PromptAnswers, AmbiguousOrMalformedFramingIsRefusedAndNotRun) {
    for (const Refused& r : refusedRequests()) {
        // A fresh connection for each case, since the server closes the one it refused.
        RawClient c(backend.port());
        ASSERT_TRUE(c.send(r.bytes)) << r.why;
        auto answer = c.response();
        ASSERT_TRUE(answer) << r.why;
        EXPECT_EQ(answer->status, r.status) << r.why;
        EXPECT_EQ(answer->body, r.body) << r.why;
        EXPECT_NE(answer->head.find("Connection: close"), std::string::npos) << r.why;
        EXPECT_TRUE(c.closedByServer()) << r.why;
    }
    // One look after the loop covers all the cases, as those that carry a form carry the same
    // account name.
    EXPECT_FALSE(backend.store().findAccount("smuggled"));
}

TEST_F(PromptAnswers, APostWithoutALengthHasNoBody) {
    RawClient c(backend.port());
    // With neither a length nor chunked coding the body counts as empty, so the answer is about
    // the missing field and comes at once instead of after the 30-second body deadline.
    c.send("POST /connectunity/joueur.php HTTP/1.1\r\nHost: x\r\n\r\n");
    auto answer = c.response();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 400);
    EXPECT_EQ(answer->body, "missing field methode\n");
}

TEST_F(PromptAnswers, PipelinedRequestsAreAllRunAndAnsweredInOrder) {
    RawClient c(backend.port());
    // All three requests leave in one send. The second asks about the account the first creates,
    // so its "True" also shows that they run one after the other. The last asks for the close that
    // is checked at the end.
    c.send(post("methode=creer&pseudo=first&email=&mdp=m&nompays=p") + post("methode=ispseudoexiste&pseudo=first") +
           post("methode=ispseudoexiste&pseudo=nobody", "Connection: close\r\n"));
    for (const char* expected : {"True\n", "True", "False"}) {
        auto answer = c.response();
        ASSERT_TRUE(answer) << expected;
        EXPECT_EQ(answer->status, 200);
        // Only the start is compared, because the answer to the creation may carry more lines
        // after its "True\n".
        EXPECT_EQ(answer->body.substr(0, std::string_view(expected).size()), expected);
    }
    EXPECT_TRUE(c.closedByServer());
}

TEST_F(PromptAnswers, ARequestFollowedByAHalfCloseIsAnswered) {
    RawClient c(backend.port());
    c.send(post("methode=creer&pseudo=halfclosed&email=&mdp=m&nompays=p"));
    // Closing only the sending side leaves the client able to read. The server must take the end
    // of input as the end of requests, not as a client that has gone away.
    c.shutdownWrite();
    auto answer = c.response();
    ASSERT_TRUE(answer);
    // rfind with position 0 can match only at the start, which makes it a prefix test.
    EXPECT_EQ(answer->body.rfind("True\n", 0), 0u) << answer->body;
    EXPECT_TRUE(c.closedByServer());
    EXPECT_TRUE(backend.store().findAccount("halfclosed"));
}

TEST_F(PromptAnswers, ChunkedBodiesAndExpectContinueAreServed) {
    RawClient chunked(backend.port());
    // Chunk sizes are hexadecimal: 10 is the 16 bytes of "methode=creer&ps" and 22 the 34 bytes
    // that follow. The cut falls inside the field name "pseudo", so the form makes sense only once
    // the chunks are joined.
    chunked.send("POST /connectunity/joueur.php HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n"
                 "10\r\nmethode=creer&ps\r\n22\r\neudo=chunky&email=&mdp=m&nompays=p\r\n0\r\n\r\n");
    auto answer = chunked.response();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->body.rfind("True\n", 0), 0u) << answer->body;

    RawClient expecting(backend.port());
    std::string form = "methode=ispseudoexiste&pseudo=chunky";
    // Only the headers go out here. The form is held back until the interim 100 arrives, and the
    // final answer is then read as a second response on the same connection.
    expecting.send(
        "POST /connectunity/joueur.php HTTP/1.1\r\nHost: x\r\nExpect: 100-continue\r\nContent-Length: " +
        std::to_string(form.size()) + "\r\n\r\n");
    auto proceed = expecting.response();
    ASSERT_TRUE(proceed);
    EXPECT_EQ(proceed->status, 100);
    expecting.send(form);
    auto found = expecting.response();
    ASSERT_TRUE(found);
    // Also confirms that the account sent in chunks above was stored under its full name.
    EXPECT_EQ(found->body, "True");
}

TEST_F(PromptAnswers, EveryOtherMethodOnTheEndpointIs405AndOtherPaths404) {
    for (const char* method : {"GET", "PUT", "DELETE", "PATCH", "OPTIONS"}) {
        RawClient c(backend.port());
        c.send(std::string(method) +
               " /connectunity/joueur.php HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n");
        auto answer = c.response();
        ASSERT_TRUE(answer) << method;
        EXPECT_EQ(answer->status, 405) << method;
        EXPECT_EQ(answer->body, "use POST with a form\n") << method;
        EXPECT_NE(answer->head.find("Allow: POST"), std::string::npos) << method;
    }
    // A HEAD answer has no body: the next answer on the connection starts right after its headers.
    RawClient head(backend.port());
    // Two HEAD requests and a POST are pipelined. If either HEAD answer carried a body, its bytes
    // would be taken for the start of the next answer, and the statuses and final "False" would
    // not line up.
    head.send(
        "HEAD /connectunity/joueur.php HTTP/1.1\r\nHost: x\r\n\r\nHEAD /health HTTP/1.1\r\nHost: x\r\n\r\n" +
        post("methode=ispseudoexiste&pseudo=nobody"));
    auto refused = head.response(5s, true);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 405);
    auto health = head.response(5s, true);
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 200);
    auto after = head.response();
    ASSERT_TRUE(after);
    EXPECT_EQ(after->body, "False");

    // An unknown path is 404 whatever the method, so the path is decided before the method: PUT
    // here is not a 405.
    for (const char* method : {"GET", "POST", "PUT"}) {
        RawClient c(backend.port());
        c.send(std::string(method) + " /autre.php HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n");
        auto answer = c.response();
        ASSERT_TRUE(answer) << method;
        EXPECT_EQ(answer->status, 404) << method;
        EXPECT_EQ(answer->body, "not found\n") << method;
    }
}

TEST_F(PromptAnswers, SlowClientsDoNotHoldUpTheOthers) {
    // More trickling connections than there are workers or I/O threads, each stuck mid-headers.
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int i = 0; i < 140; ++i) {
        slow.push_back(std::make_unique<RawClient>(backend.port()));
        // The cut falls inside the header name "Host", so the server can neither run the request
        // nor refuse it yet.
        slow.back()->send("POST /connectunity/joueur.php HTTP/1.1\r\nHo");
    }
    for (int i = 0; i < 3; ++i) {
        RawClient c(backend.port());
        c.send(post("methode=getDernierProfil"));
        auto answer = c.response();
        ASSERT_TRUE(answer) << i;
        EXPECT_EQ(answer->status, 200);
        // One more byte per round keeps these connections active but still unfinished: after three
        // rounds the line reads "Hosss", with no end of line.
        for (auto& s : slow)
            s->send("s");
    }
}

// Short deadlines: the slow cases end within a fraction of the tests' bounded waits.
class Deadlines : public ::testing::Test {
  protected:
    TestStore where;
    // Both deadlines are the same, so either slow case ends after about 200 ms.
    InProcessBackend backend{where, withDeadlines(200ms, 200ms)};
};

TEST_F(Deadlines, HeadersOrBodyTooSlowAre408AndNotRun) {
    struct Slow {
        const char* why;
        std::string bytes;
    };
    // The first case lacks the blank line that ends the headers. In the second, 46 of the 100
    // announced bytes arrive: they look like a complete form, yet must not be run.
    for (const Slow& s : std::vector<Slow>{
             {"headers never end", "POST /connectunity/joueur.php HTTP/1.1\r\nHost: x\r\n"},
             {"body shorter than its length",
              "POST /connectunity/joueur.php HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\n" +
                  std::string(kSmuggled)},
         }) {
        RawClient c(backend.port());
        c.send(s.bytes);
        auto answer = c.response();
        ASSERT_TRUE(answer) << s.why;
        EXPECT_EQ(answer->status, 408) << s.why;
        EXPECT_EQ(answer->body, "request timed out\n") << s.why;
        EXPECT_TRUE(c.closedByServer()) << s.why;
    }
    EXPECT_FALSE(backend.store().findAccount("smuggled"));
}

TEST_F(Deadlines, AnIdleConnectionIsClosedQuietly) {
    RawClient c(backend.port());
    // Waiting for the close comes first. The read with no wait after it then shows that nothing
    // was sent, not even a 408, because no request had been started.
    EXPECT_TRUE(c.closedByServer());
    EXPECT_FALSE(c.response(0ms));
}

class AddressBound : public ::testing::Test {
  protected:
    TestStore where;
    InProcessBackend backend{where, withDeadlines(30s, 30s, 4)};
};

TEST_F(AddressBound, OneAddressHoldsABoundedNumberOfConnections) {
    std::vector<std::unique_ptr<RawClient>> held;
    for (int i = 0; i < 4; ++i)
        held.push_back(std::make_unique<RawClient>(backend.port()));
    // The fifth connection gets its 503 without sending a byte, so the limit applies on connecting
    // and not on the first request.
    RawClient extra(backend.port());
    auto answer = extra.response();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 503);
    EXPECT_EQ(answer->body, "too many connections\n");
    EXPECT_TRUE(extra.closedByServer());

    // Once they are gone, the address is served again.
    held.clear();
    std::optional<RawResponse> served;
    auto until = std::chrono::steady_clock::now() + 5s;
    // The server learns of the closed connections in its own time, so the first attempts may still
    // get the 503. The loop retries for up to five seconds, and the last answer is the one
    // checked.
    while (std::chrono::steady_clock::now() < until) {
        RawClient c(backend.port());
        c.send(post("methode=getDernierProfil"));
        served = c.response();
        if (served && served->status == 200) break;
    }
    ASSERT_TRUE(served);
    EXPECT_EQ(served->status, 200);
}

TEST_F(PromptAnswers, AFloodOfLoginsWaitsForItselfNotForTheOtherOperations) {
    RawClient creation(backend.port());
    creation.send(post("methode=creer&pseudo=flood&email=&mdp=juste_1&nompays=p"));
    // The account must exist before the logins are sent, so that they are wrong passwords for a
    // real account.
    ASSERT_TRUE(creation.response());
    // One hashing thread and sixteen wrong passwords: the last of them is answered long after...
    std::vector<std::unique_ptr<RawClient>> logins;
    for (int i = 0; i < 16; ++i) {
        logins.push_back(std::make_unique<RawClient>(backend.port()));
        logins.back()->send(post("methode=lirepseudo&pseudo=flood&mdp=faux_" + std::to_string(i)));
    }
    // ...the map, read meanwhile on the other workers.
    RawClient map(backend.port());
    map.send(post("methode=getAllInfoZone"));
    auto zones = map.response();
    ASSERT_TRUE(zones);
    EXPECT_EQ(zones->status, 200);
    int answeredBeforeTheMap = 0;
    // A wait of 0 ms takes only what has already arrived. The logins were sent first, so a map
    // request queued behind them would find all 16 answered; fewer than 16 shows that it overtook
    // some.
    for (auto& login : logins) answeredBeforeTheMap += login->response(0ms) ? 1 : 0;
    EXPECT_LT(answeredBeforeTheMap, 16);
}

// Three wrong passwords per name from strangers before a wait of a minute, no limit per address:
// the limit is reached at once.
class LoginLimited : public ::testing::Test {
  protected:
    TestStore where;
    InProcessBackend backend{where, withDeadlines(30s, 30s), 0, LoginLimits{0, 3, 60s}};
};

TEST_F(LoginLimited, PasswordAttemptsPastTheLimitAre429AndRunNothing) {
    for (int i = 0; i < 3; ++i) {
        RawClient c(backend.port());
        c.send(post("methode=lirepseudo&pseudo=Awa&mdp=faux"));
        auto answer = c.response();
        ASSERT_TRUE(answer) << i;
        EXPECT_EQ(answer->body, "False") << i;
    }
    for (std::string form : {"methode=lirepseudo&pseudo=Awa&mdp=faux", "methode=lirepseudo&pseudo=%20Awa&mdp=faux",
                             "methode=creer&pseudo=Awa&email=&mdp=m&nompays=p"}) {
        RawClient c(backend.port());
        c.send(post(form));
        auto answer = c.response();
        ASSERT_TRUE(answer) << form;
        EXPECT_EQ(answer->status, 429) << form;
        // The wait is told in the answer and its header.
        EXPECT_EQ(answer->body, "too many attempts, try again in 60 s\n");
        EXPECT_NE(answer->head.find("Retry-After: 60\r\n"), std::string::npos) << answer->head;
    }
    EXPECT_FALSE(backend.store().findAccount("Awa"));
    // Another name is not held back.
    RawClient other(backend.port());
    other.send(post("methode=lirepseudo&pseudo=Kofi&mdp=faux"));
    auto answer = other.response();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
}

// Wrong passwords from eight other addresses, as fast as they are let through, against the owner
// who logged in before from its own: its right password is never refused, and the guessers are
// told how long to wait.
TEST_F(LoginLimited, AFloodOfWrongPasswordsFromElsewhereNeverStopsTheOwner) {
    auto send = [&](const std::string& from, const std::string& form) {
        RawClient c(backend.port(), from);
        c.send(post(form));
        return c.response();
    };
    auto created = send("127.0.0.1", "methode=creer&pseudo=Awa&email=&mdp=juste_1&nompays=p");
    ASSERT_TRUE(created);
    ASSERT_EQ(created->body.rfind("True\n", 0), 0u) << created->body;
    int refused = 0;
    for (int round = 0; round < 4; ++round) {
        for (int a = 2; a < 10; ++a) {
            auto guess = send("127.0.0." + std::to_string(a), "methode=lirepseudo&pseudo=Awa&mdp=faux");
            ASSERT_TRUE(guess);
            if (guess->status == 429) {
                ++refused;
                EXPECT_EQ(guess->body.rfind("too many attempts, try again in ", 0), 0u) << guess->body;
                EXPECT_NE(guess->head.find("Retry-After: "), std::string::npos);
            } else {
                EXPECT_EQ(guess->body, "False");
            }
        }
        auto owner = send("127.0.0.1", "methode=lirepseudo&pseudo=Awa&mdp=juste_1");
        ASSERT_TRUE(owner);
        EXPECT_EQ(owner->status, 200) << round;
        EXPECT_NE(owner->body.find("\"pseudo\":\"Awa\""), std::string::npos) << owner->body;
    }
    EXPECT_EQ(refused, 32 - 3); // three free, then a minute's wait
}

// Behind a front every player comes from the front's address: the front names each one in
// X-Forwarded-For, and the limits count each player apart. A client that writes the header
// itself, not through a listed front, is counted as itself.
class BehindAFront : public ::testing::Test {
  protected:
    static HttpSettings fronted() {
        HttpSettings s = withDeadlines(30s, 30s);
        s.limits.trustedFronts = {"127.0.0.1"};
        return s;
    }
    TestStore where;
    InProcessBackend backend{where, fronted(), 0, LoginLimits{3, 0, 60s}};
    int attempt(const std::string& from, const std::string& forwardedFor) {
        RawClient c(backend.port(), from);
        c.send(post("methode=lirepseudo&pseudo=Awa&mdp=faux", "X-Forwarded-For: " + forwardedFor + "\r\n"));
        auto answer = c.response();
        return answer ? answer->status : 0;
    }
};

TEST_F(BehindAFront, EachForwardedClientHasItsOwnCountAndForgedHeadersProveNothing) {
    // Two attempts each from four players behind the front: none reaches the three a minute of one address.
    for (int round = 0; round < 2; ++round)
        for (int player = 1; player <= 4; ++player)
            EXPECT_EQ(attempt("127.0.0.1", "203.0.113." + std::to_string(player)), 200) << player;
    // One player past its three is held back, whatever it wrote before the front's entry.
    EXPECT_EQ(attempt("127.0.0.1", "203.0.113.1"), 200);
    EXPECT_EQ(attempt("127.0.0.1", "198.51.100.77, 203.0.113.1"), 429);
    // A client that is no front names whom it likes and is counted as itself all the same.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(attempt("127.0.0.2", "203.0.113.10" + std::to_string(i)), 200) << i;
    EXPECT_EQ(attempt("127.0.0.2", "203.0.113.200"), 429);
}

} // namespace
} // namespace semailles::backend::testing
