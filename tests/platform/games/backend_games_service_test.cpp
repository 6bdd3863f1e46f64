/*
 * Runs the backend games service over scripted HTTP answers and in-memory stores, through sign-in,
 * score posts, board reads and achievements. A frame first delivers the HTTP answers and then
 * polls the service, so an answer can lead to the next request within the same frame. Scores stay
 * in a pending list until the backend acknowledges them. A restart is played by building a new
 * service over the same settings and files, so only what was stored there carries over.
 */
#include "platform/games/backend_games_service.h"
#include "platform/headless/http/scripted_http_client.h"
#include "platform/settings/memory_private_files.h"
#include "platform/settings/memory_settings_store.h"
#include "scripted_prompt.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace semailles::platform {
namespace {

using Problem = SignInPrompt::Problem;
using testing::ScriptedPrompt;

constexpr const char* kToken = "7f3a9c";

// Decodes one field of a posted form, enough for the fields these tests read.
std::string field(const std::string& body, const std::string& name) {
    // Walks the pairs between the ampersands. A missing field and an empty one both give an empty
    // string, so a test cannot tell them apart with this.
    std::size_t at = 0;
    while (at < body.size()) {
        std::size_t end = body.find('&', at);
        // The last pair has no ampersand after it and runs to the end of the body.
        if (end == std::string::npos) end = body.size();
        std::string pair = body.substr(at, end - at);
        // Matching at position 0 with the equals sign included keeps "name" from matching a longer
        // field name or the inside of a value.
        if (pair.rfind(name + "=", 0) == 0) {
            std::string value, raw = pair.substr(name.size() + 1);
            for (std::size_t i = 0; i < raw.size(); ++i)
                if (raw[i] == '%') {
                    // The two hex digits after the percent sign make one byte: "%7B" gives 123, an
                    // opening brace. The index then skips both digits, and the loop's own step
                    // goes past the last of them.
                    value += static_cast<char>(std::stoi(raw.substr(i + 1, 2), nullptr, 16));
                    i += 2;
                } else {
                    value += raw[i];
                }
            return value;
        }
        at = end + 1;
    }
    return {};
}

class DesktopGames : public ::testing::Test {
  protected:
    ScriptedHttpClient http;
    MemorySettingsStore settings;
    MemoryPrivateFiles files;
    // Declared last because open() uses the three members above: they must be built before the
    // service and destroyed after it.
    std::unique_ptr<BackendGamesService> games = open();

    std::unique_ptr<BackendGamesService> open() {
        return std::make_unique<BackendGamesService>(http, settings, files, "http://127.0.0.1:9/games");
    }
    void frame() {
        // The order matters: polling the service first would delay its reaction to an answer by
        // one frame.
        http.poll();
        games->poll();
    }
    void signIn() {
        games->setSignInPrompt(
            std::make_shared<ScriptedPrompt>(std::deque<std::optional<std::string>>{"Awa"}));
        // The answer is queued before the request exists, and authenticate posts at once, so a
        // single frame completes the sign-in. That post takes index 0, which is why the first
        // score request in the tests below is number 1.
        http.answerBody(std::string(R"({"name":"Awa","token":")") + kToken + "\"}");
        games->authenticate(nullptr);
        frame();
        ASSERT_TRUE(games->signedIn());
    }
    nlohmann::json postsOf(std::size_t request) const {
        // The scores travel as JSON text inside one form field, so the field is decoded first and
        // then parsed. Asking for a request that was never made throws.
        return nlohmann::json::parse(field(http.posts().at(request).body, "posts"));
    }
};

TEST_F(DesktopGames, SignInAsksUntilANameIsFreeThenNeverAsksAgain) {
    // The blank name is refused on the device without a request, so four prompts lead to only
    // three posts. The next two attempts meet the 409 and the lost answer, and the last one
    // succeeds.
    auto prompt =
        std::make_shared<ScriptedPrompt>(std::deque<std::optional<std::string>>{"  ", "Awa", "Awa", "Awa"});
    games->setSignInPrompt(prompt);
    http.answerBody("name taken\n", 409);
    http.answerTransportFailure();
    http.answerBody(R"({"name":"Awa","token":"7f3a9c"})");
    std::optional<bool> done;
    games->authenticate([&](bool ok) { done = ok; });
    for (int i = 0; i < 3; ++i)
        frame();

    ASSERT_EQ(done, true);
    EXPECT_EQ(prompt->asked,
              (std::vector{Problem::None, Problem::NameRefused, Problem::NameTaken, Problem::Unreachable}));
    // The claim after the lost answer is the same claim, made again with the device's secret.
    ASSERT_EQ(http.posts().size(), 3u);
    EXPECT_NE(field(http.posts()[1].body, "claim"), "");
    EXPECT_EQ(field(http.posts()[2].body, "claim"), field(http.posts()[1].body, "claim"));
    // The claim is kept only until the name is granted.
    EXPECT_FALSE(files.exists(BackendGamesService::kClaimFile));
    EXPECT_EQ(games->userName(), "Awa");
    EXPECT_EQ(settings.getString(BackendGamesService::kNameKey), "Awa");
    // The secret is in the private files, never among the settings.
    EXPECT_EQ(files.read(BackendGamesService::kTokenFile), kToken);
    EXPECT_EQ(games->proofOfName(), kToken);

    // After the restart the stored name and token are enough: the prompt has no name to give and
    // is never asked, and the count of posts stays at 3.
    games = open();
    auto again = std::make_shared<ScriptedPrompt>(std::deque<std::optional<std::string>>{});
    games->setSignInPrompt(again);
    done.reset();
    games->authenticate([&](bool ok) { done = ok; });
    frame();
    EXPECT_EQ(done, true);
    EXPECT_TRUE(again->asked.empty());
    EXPECT_EQ(http.posts().size(), 3u);
}

TEST_F(DesktopGames, GivingUpAtTheSignInScreenSignsNobodyIn) {
    games->setSignInPrompt(
        std::make_shared<ScriptedPrompt>(std::deque<std::optional<std::string>>{std::nullopt}));
    std::optional<bool> done;
    games->authenticate([&](bool ok) { done = ok; });
    frame();
    // The callback still runs, with false, so a caller waiting on the sign-in is not left hanging.
    EXPECT_EQ(done, false);
    EXPECT_FALSE(games->signedIn());
    EXPECT_EQ(games->userName(), "");
    EXPECT_EQ(games->proofOfName(), "");
    EXPECT_TRUE(http.posts().empty());
}

TEST_F(DesktopGames, TheScoresOfOneFrameGoInOneRequestWithTheToken) {
    signIn();
    games->postScore("scores", 120);
    games->postScore("victoires", 3);
    games->postScore("pions", 61);
    frame();
    ASSERT_EQ(http.posts().size(), 2u);
    EXPECT_EQ(http.posts()[1].url, "http://127.0.0.1:9/games/scores");
    EXPECT_EQ(field(http.posts()[1].body, "name"), "Awa");
    EXPECT_EQ(field(http.posts()[1].body, "token"), kToken);
    auto posts = postsOf(1);
    ASSERT_EQ(posts.size(), 3u);
    EXPECT_EQ(posts[2]["board"], "pions");
    EXPECT_EQ(posts[2]["score"], 61);
    // Each post has its own id, even among those sent in one request.
    EXPECT_NE(posts[0]["id"], posts[1]["id"]);
    http.answerBody(R"({"accepted":3})");
    frame();
    EXPECT_TRUE(games->pending().empty());
    // One more frame shows that acknowledged scores are not sent again.
    frame();
    EXPECT_EQ(http.posts().size(), 2u);
}

TEST_F(DesktopGames, WhatCouldNotBePostedSurvivesARestartAndGoesOnceWithTheSameIds) {
    signIn();
    games->postScore("scores", 120);
    frame();
    http.answerTransportFailure();
    frame();
    // A failed request leaves its score in the list, to be tried again.
    ASSERT_EQ(games->pending().posts().size(), 1u);
    const std::string id = games->pending().posts()[0].id;

    games = open(); // the game restarts
    EXPECT_EQ(games->pending().posts().size(), 1u);
    frame();
    // The three posts are the sign-in, the attempt that failed and the new attempt after the
    // restart.
    ASSERT_EQ(http.posts().size(), 3u);
    // The id was stored with the score, not drawn again for the new attempt, so both attempts name
    // the same post.
    EXPECT_EQ(postsOf(2)[0]["id"], id);
    http.answerBody(R"({"accepted":1})");
    frame();
    frame();
    EXPECT_TRUE(games->pending().empty());
    EXPECT_EQ(http.posts().size(), 3u);
}

TEST_F(DesktopGames, WhileNobodyIsSignedInOnlyTheBestScoreOfEachBoardWaits) {
    // 120 replaces 40, and 90 is then dropped as lower. The other board keeps its own best, so two
    // posts wait, not four.
    for (int score : {40, 120, 90})
        games->postScore("scores", score);
    games->postScore("pions", 61);
    frame();
    EXPECT_TRUE(http.posts().empty());
    ASSERT_EQ(games->pending().posts().size(), 2u);
    EXPECT_EQ(games->pending().posts()[0].board, "scores");
    EXPECT_EQ(games->pending().posts()[0].score, 120);
    signIn();
    frame();
    ASSERT_EQ(http.posts().size(), 2u);
    // Both waiting scores go in a single request once there is a name to send them under.
    EXPECT_EQ(postsOf(1).size(), 2u);
}

TEST_F(DesktopGames, AHigherScoreWhileALowerIsOnItsWayIsNotLostWhenTheLowerIsAcknowledged) {
    signIn();
    games->postScore("scores", 100);
    frame(); // on its way
    // The 100 is already in a request, so the 150 must wait as a post of its own. The
    // acknowledgement covers only what was sent: removing everything pending for this board would
    // lose the 150.
    games->postScore("scores", 150);
    http.answerBody(R"({"accepted":1})");
    frame();
    ASSERT_EQ(games->pending().posts().size(), 1u);
    EXPECT_EQ(games->pending().posts()[0].score, 150);
    frame();
    ASSERT_EQ(http.posts().size(), 3u);
    EXPECT_EQ(postsOf(2)[0]["score"], 150);
}

TEST_F(DesktopGames, ABoardIsReadAfterThePostsBeforeItAndShowsTheLastReadWhenTheBackendIsAway) {
    signIn();
    games->postScore("scores", 120);
    std::vector<GamesService::Board> got;
    games->loadBoard("scores", 20, [&](GamesService::Board b) { got.push_back(std::move(b)); });
    frame();
    ASSERT_EQ(http.posts().size(), 2u); // the posts, not yet the read
    // Both answers are queued now, but the second has no request yet. The first frame takes the
    // acknowledgement and lets the read go out; the second frame delivers the board.
    http.answerBody(R"({"accepted":1})");
    http.answerBody(
        R"({"top":[{"player":"Awa","score":120,"rank":1}],"mine":{"player":"Awa","score":120,"rank":1}})");
    frame();
    frame();
    ASSERT_EQ(http.posts().size(), 3u);
    EXPECT_EQ(http.posts()[2].url, "http://127.0.0.1:9/games/board");
    EXPECT_EQ(field(http.posts()[2].body, "name"), "Awa");
    ASSERT_EQ(got.size(), 1u);
    ASSERT_EQ(got[0].top.size(), 1u);
    EXPECT_EQ(got[0].mine->rank, 1);

    // With no score waiting, the read goes out at once and fails within one frame. The callback
    // then gets the board from the earlier read instead of an empty one.
    games->loadBoard("scores", 20, [&](GamesService::Board b) { got.push_back(std::move(b)); });
    http.answerTransportFailure();
    frame();
    ASSERT_EQ(got.size(), 2u);
    ASSERT_EQ(got[1].top.size(), 1u);
    EXPECT_EQ(got[1].top[0].player, "Awa");
}

// The sign-in reads one row of a board to learn the player's own: the list kept for the backend's absence
// stays the longer one read before, with the player's row from the newer read.
TEST_F(DesktopGames, AOneRowReadKeepsTheLongerListForTheBackendsAbsence) {
    signIn();
    std::vector<GamesService::Board> got;
    auto read = [&](int count) {
        games->loadBoard("scores", count, [&](GamesService::Board b) { got.push_back(std::move(b)); });
        frame();
    };
    http.answerBody(R"({"top":[{"player":"Kofi","score":300,"rank":1},{"player":"Ama","score":200,"rank":2},)"
                    R"({"player":"Awa","score":100,"rank":3}],"mine":{"player":"Awa","score":100,"rank":3}})");
    read(20);
    // This read differs from the first in two ways, one row instead of three and 150 instead of
    // 100 for the player, so the last result shows which part came from which read.
    http.answerBody(R"({"top":[{"player":"Kofi","score":300,"rank":1}],"mine":{"player":"Awa","score":150,"rank":3}})");
    read(1);
    http.answerTransportFailure();
    read(20);
    ASSERT_EQ(got.size(), 3u);
    ASSERT_EQ(got[2].top.size(), 3u);
    EXPECT_EQ(got[2].top[1].player, "Ama");
    ASSERT_TRUE(got[2].mine);
    EXPECT_EQ(got[2].mine->value, 150);
}

TEST_F(DesktopGames, ARefusedTokenForgetsTheNameAndKeepsThePostsForTheNext) {
    signIn();
    games->postScore("scores", 5);
    frame();
    http.answerBody("not signed in under this name\n", 403);
    frame();
    // A 403 ends the sign-in and removes the stored token, unlike a transport failure, which
    // leaves the player signed in. The score outlives both.
    EXPECT_FALSE(games->signedIn());
    EXPECT_EQ(games->pending().posts().size(), 1u);
    EXPECT_FALSE(files.exists(BackendGamesService::kTokenFile));
    // The next sign-in asks for a name again, and the waiting post goes under it.
    auto prompt = std::make_shared<ScriptedPrompt>(std::deque<std::optional<std::string>>{"Awa2"});
    games->setSignInPrompt(prompt);
    http.answerBody(R"({"name":"Awa2","token":"9b1e"})");
    games->authenticate(nullptr);
    frame();
    EXPECT_EQ(prompt->asked.size(), 1u);
    frame();
    // In order, the posts are the first sign-in, the refused score, the second sign-in and the
    // same score under the new name.
    ASSERT_EQ(http.posts().size(), 4u);
    EXPECT_EQ(field(http.posts()[3].body, "name"), "Awa2");
}

TEST_F(DesktopGames, AchievementsAreKeptHereAndOnlyGrow) {
    std::vector<bool> answers;
    games->reportProgress("CgkI-tuto", 100, [&](bool ok) { answers.push_back(ok); });
    // The lower report is answered with true like the first, but the stored 100 stays. Neither
    // report needs a signed-in player.
    games->reportProgress("CgkI-tuto", 40, [&](bool ok) { answers.push_back(ok); });
    EXPECT_TRUE(answers.empty()); // answered on the next frame
    frame();
    EXPECT_EQ(answers, (std::vector{true, true}));
    // The new service can know the achievement only from the stores, so this also proves that it
    // was saved.
    games = open();
    std::vector<GamesService::Achievement> list;
    games->loadAchievements([&](std::vector<GamesService::Achievement> all) { list = std::move(all); });
    frame();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].id, "CgkI-tuto");
    EXPECT_EQ(list[0].percent, 100);
}

} // namespace
} // namespace semailles::platform
