/*
 * Exercises sign-in, score posting and leaderboards by sending HTTP forms to a backend running
 * inside the test process. Signing in claims a name and returns a token, which must accompany
 * every score posted under that name; boards are read without one. Tests therefore sign in first,
 * post next, and read the board last to see what was kept. Token checks also go straight to the
 * backend's store, past the HTTP layer.
 */
#include "backend_fixture.h"
#include "form_encode.h"
#include "server/backend/games_identity.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace semailles::backend::testing {
namespace {

using Json = nlohmann::json;


class GamesBoards : public ::testing::Test {
  protected:
    // The order of these members matters: the backend is built on the store and the client on the
    // backend's port, and they are destroyed in reverse. GoogleTest builds a new fixture for each
    // test, so names claimed in one are free in the next.
    TestStore where;
    InProcessBackend backend{where};
    httplib::Client http{"127.0.0.1", backend.port()};

    httplib::Result post(const std::string& path, const std::string& form) {
        return http.Post(path, form, "application/x-www-form-urlencoded");
    }
    // Returns an empty token when the claim is refused or unanswered, so signing in twice under
    // one name yields a token the first time and an empty string the second.
    std::string signin(std::string_view name) {
        auto res = post("/games/signin", "name=" + encode(name));
        if (!res || res->status != 200) return {};
        return Json::parse(res->body)["token"].get<std::string>();
    }
    // The JSON is encoded as a single form value, so that no character inside it can be read as a
    // field separator.
    httplib::Result postScores(std::string_view name, std::string_view token, const Json& posts) {
        return post("/games/scores",
                    "name=" + encode(name) + "&token=" + encode(token) + "&posts=" + encode(posts.dump()));
    }
    // With a name, the answer also holds that player's own row under "mine", whether or not it
    // fits within count. A failed request gives a null Json.
    Json board(std::string_view id, int count, std::string_view name = {}) {
        std::string form = "board=" + encode(id) + "&count=" + std::to_string(count);
        if (!name.empty()) form += "&name=" + encode(name);
        auto res = post("/games/board", form);
        if (!res || res->status != 200) return {};
        return Json::parse(res->body);
    }
};

TEST_F(GamesBoards, ANameIsClaimedOnceAndItsTokenStoredOnlyHashed) {
    std::string token = signin("Awa Ndiaye");
    ASSERT_EQ(token.size(), 64u);
    // In a form body a bare + stands for a space, so this is the same name as the one claimed
    // above.
    auto again = post("/games/signin", "name=Awa+Ndiaye");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 409);

    auto stored = backend.store().gamesTokenHash("Awa Ndiaye");
    ASSERT_TRUE(stored);
    EXPECT_NE(*stored, token);
    EXPECT_EQ(stored->find(token), std::string::npos);
    EXPECT_TRUE(provesGamesName(backend.store(), "Awa Ndiaye", token));
    // Kofi's token is a genuine one, which shows that a token proves only the name it was issued
    // for.
    EXPECT_FALSE(provesGamesName(backend.store(), "Awa Ndiaye", signin("Kofi")));
    EXPECT_FALSE(provesGamesName(backend.store(), "awa ndiaye", token)); // names compare exactly
    EXPECT_FALSE(provesGamesName(backend.store(), "Awa Ndiaye", ""));
    EXPECT_FALSE(provesGamesName(backend.store(), "nobody", token));
}

TEST_F(GamesBoards, AClaimWhoseAnswerWasLostIsMadeAgainWithItsSecret) {
    // Gives the status and the token, which is empty unless the status is 200. An empty secret
    // leaves the claim field out of the form altogether.
    auto claim = [&](std::string_view name, std::string_view secret) -> std::pair<int, std::string> {
        std::string form = "name=" + encode(name);
        if (!secret.empty()) form += "&claim=" + encode(secret);
        auto res = post("/games/signin", form);
        if (!res) return {0, {}};
        if (res->status != 200) return {res->status, {}};
        return {200, Json::parse(res->body)["token"].get<std::string>()};
    };
    auto [first, lost] = claim("Awa", "s3cret");
    ASSERT_EQ(first, 200);
    auto [again, token] = claim("Awa", "s3cret");
    ASSERT_EQ(again, 200);
    // The store keeps only a hash, so the lost token cannot be sent again; the repeated claim
    // issues a new one, which replaces it.
    EXPECT_NE(token, lost);
    EXPECT_TRUE(provesGamesName(backend.store(), "Awa", token));
    EXPECT_FALSE(provesGamesName(backend.store(), "Awa", lost)); // only the newest token proves the name
    EXPECT_EQ(claim("Awa", "guess").first, 409);
    EXPECT_EQ(claim("Awa", "").first, 409);
    // A name claimed without a secret cannot be claimed again at all.
    ASSERT_EQ(claim("Kofi", "").first, 200);
    EXPECT_EQ(claim("Kofi", "").first, 409);
}

TEST_F(GamesBoards, ABatchIsStoredOnceByItsIdsAndEachPlayerKeepsTheirBest) {
    std::string awa = signin("Awa");
    std::string kofi = signin("Kofi");
    // The two posts go to different boards under different ids. The first sending accepts 2 and
    // the identical second one accepts 0, while still being answered normally, so a client unsure
    // of its delivery can simply resend.
    Json batch = Json::array({{{"id", "a-1"}, {"board", "scores"}, {"score", 120}},
                              {{"id", "a-2"}, {"board", "victoires"}, {"score", 3}}});
    auto first = postScores("Awa", awa, batch);
    ASSERT_TRUE(first);
    ASSERT_EQ(first->status, 200) << first->body;
    EXPECT_EQ(Json::parse(first->body)["accepted"], 2);
    auto resent = postScores("Awa", awa, batch);
    ASSERT_TRUE(resent);
    EXPECT_EQ(Json::parse(resent->body)["accepted"], 0);

    // Another player may use the same ids: they are the client's own.
    ASSERT_EQ(
        postScores("Kofi", kofi, Json::array({{{"id", "a-1"}, {"board", "scores"}, {"score", 300}}}))->status,
        200);
    // A lower score leaves the best in place.
    ASSERT_EQ(
        postScores("Awa", awa, Json::array({{{"id", "a-3"}, {"board", "scores"}, {"score", 90}}}))->status,
        200);

    // Awa posted 120 and then 90, so 120 stands; Kofi posted 300 under the id "a-1" that Awa had
    // also used. The board therefore ranks Kofi first with 300 and Awa second with 120.
    Json page = board("scores", 20, "Awa");
    ASSERT_EQ(page["top"].size(), 2u);
    EXPECT_EQ(page["top"][0], (Json{{"player", "Kofi"}, {"score", 300}, {"rank", 1}}));
    EXPECT_EQ(page["top"][1], (Json{{"player", "Awa"}, {"score", 120}, {"rank", 2}}));
    EXPECT_EQ(page["mine"], (Json{{"player", "Awa"}, {"score", 120}, {"rank", 2}}));
    EXPECT_EQ(board("scores", 1)["top"].size(), 1u);
    // "mine" is null for a player with no score on the board asked for: Zola never posted at all,
    // and Kofi posted only to "scores".
    EXPECT_TRUE(board("scores", 5, "Zola")["mine"].is_null());
    EXPECT_TRUE(board("victoires", 5, "Kofi")["mine"].is_null());
}

TEST_F(GamesBoards, EqualScoresShareARankAndTheFirstToReachItComesFirst) {
    // Posting order is part of the test: Ama and Bintou both reach 80, Ama first, and Chaka gets
    // 50. The ranks come out as 1, 1 and 3, since a shared rank uses up the places of all who hold
    // it.
    for (const char* name : {"Ama", "Bintou", "Chaka"}) {
        std::string token = signin(name);
        int score = std::string_view(name) == "Chaka" ? 50 : 80;
        ASSERT_EQ(postScores(name, token, Json::array({{{"id", "p"}, {"board", "pions"}, {"score", score}}}))
                      ->status,
                  200);
    }
    Json page = board("pions", 20, "Chaka");
    ASSERT_EQ(page["top"].size(), 3u);
    EXPECT_EQ(page["top"][0]["player"], "Ama");
    EXPECT_EQ(page["top"][1]["player"], "Bintou");
    EXPECT_EQ(page["top"][1]["rank"], 1);
    EXPECT_EQ(page["top"][2]["rank"], 3);
    EXPECT_EQ(page["mine"]["rank"], 3);
}

TEST_F(GamesBoards, APostWithoutTheNamesTokenIs403AndStoresNothing) {
    std::string awa = signin("Awa");
    std::string kofi = signin("Kofi");
    Json batch = Json::array({{{"id", "x"}, {"board", "scores"}, {"score", 999}}});
    struct Case {
        const char* why;
        std::string form;
    };
    // Each form carries the same well-formed batch, so only the name and token can cause the
    // refusal. The shortened token keeps 63 of its 64 characters, which rules out matching on a
    // prefix.
    const std::vector<Case> cases{
        {"no token", "name=Awa&posts=" + encode(batch.dump())},
        {"empty token", "name=Awa&token=&posts=" + encode(batch.dump())},
        {"another player's token", "name=Awa&token=" + kofi + "&posts=" + encode(batch.dump())},
        {"a token cut short", "name=Awa&token=" + awa.substr(0, 63) + "&posts=" + encode(batch.dump())},
        {"a name never claimed", "name=Zola&token=" + awa + "&posts=" + encode(batch.dump())},
    };
    for (const Case& c : cases) {
        auto res = post("/games/scores", c.form);
        ASSERT_TRUE(res) << c.why;
        EXPECT_EQ(res->status, 403) << c.why;
    }
    // The board is read after all the refusals, so a score of 999 stored by any one of them would
    // show here.
    EXPECT_TRUE(board("scores", 20)["top"].empty());
}

TEST_F(GamesBoards, BadInputIs400) {
    std::string awa = signin("Awa");
    // Uses a claimed name with its valid token, so that a refusal comes from the posts themselves
    // and not from the 403 check.
    auto scores = [&](const std::string& posts) {
        return "name=Awa&token=" + awa + "&posts=" + encode(posts);
    };
    struct Case {
        const char* why;
        const char* path;
        std::string form;
    };
    // The encoded names need decoding to follow: %E2%80%8B is a zero-width space and %09 a tab, so
    // nothing visible remains; %2B is a literal plus, where a bare + would be a space; %FF cannot
    // occur in UTF-8. The numeric cases sit just outside their limits, such as 65 characters for a
    // name and 0 or 101 for a count.
    const std::vector<Case> cases{
        {"signin without a name", "/games/signin", ""},
        {"an empty name", "/games/signin", "name="},
        {"a name too long", "/games/signin", "name=" + std::string(65, 'n')},
        {"a name of invisible characters only", "/games/signin", "name=%E2%80%8B%09"},
        {"a name holding a +", "/games/signin", "name=Awa%2BKofi"},
        {"a name not UTF-8", "/games/signin", "name=%FF"},
        {"posts not JSON", "/games/scores", scores("[{")},
        {"posts not an array", "/games/scores", scores("{}")},
        {"a post without an id", "/games/scores", scores(R"([{"board":"b","score":1}])")},
        {"a score as text", "/games/scores", scores(R"([{"id":"i","board":"b","score":"1"}])")},
        {"a negative score", "/games/scores", scores(R"([{"id":"i","board":"b","score":-1}])")},
        {"a decimal score", "/games/scores", scores(R"([{"id":"i","board":"b","score":1.5}])")},
        {"a board id with a slash", "/games/scores", scores(R"([{"id":"i","board":"../b","score":1}])")},
        {"an empty post id", "/games/scores", scores(R"([{"id":"","board":"b","score":1}])")},
        {"posts missing", "/games/scores", "name=Awa&token=" + awa},
        {"board missing", "/games/board", "count=5"},
        {"count of zero", "/games/board", "board=b&count=0"},
        {"count over 100", "/games/board", "board=b&count=101"},
        {"count not a number", "/games/board", "board=b&count=ten"},
    };
    for (const Case& c : cases) {
        auto res = post(c.path, c.form);
        ASSERT_TRUE(res) << c.why;
        EXPECT_EQ(res->status, 400) << c.why << ": " << res->body;
    }
    // Ids run from p0 to p100, all distinct, so none of the 101 posts can be discounted as a
    // repeat and the batch is refused for its size.
    Json tooMany = Json::array();
    for (int i = 0; i < 101; ++i)
        // Appended rather than "x" + ...: GCC 12 at -O3 reports a false -Wrestrict inside the latter.
        tooMany.push_back({{"id", std::string("p").append(std::to_string(i))}, {"board", "b"}, {"score", i}});
    EXPECT_EQ(postScores("Awa", awa, tooMany)->status, 400);
    // A refused batch is refused whole: neither the oversized one nor the malformed ones above
    // left a score on board "b".
    EXPECT_TRUE(board("b", 20)["top"].empty());
    // The board is asked for by POST even though it only reads; a GET on the same path is answered
    // 405, not 404.
    auto get = http.Get("/games/board");
    ASSERT_TRUE(get);
    EXPECT_EQ(get->status, 405);
}

} // namespace
} // namespace semailles::backend::testing
