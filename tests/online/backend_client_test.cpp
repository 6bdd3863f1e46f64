/*
 * Exercises the client of the player backend over a scripted HTTP client, without a network. A
 * call records its post at once, while scripted answers go to the posts in order and reach the
 * callbacks only from poll, so each test makes its calls, queues answers and then polls. The tests
 * fix the form bodies, the sorting of failures into errors, the wait after a refused login and the
 * operations that carry the credential. They also check that one address setting gives the
 * addresses of both services.
 */
#include "online/backend_address.h"
#include "online/backend_client.h"
#include "platform/headless/http/scripted_http_client.h"

#include <gtest/gtest.h>

namespace semailles::online {
namespace {

TEST(BackendClient, PostsToTheConfiguredUrlAndAnswersOnlyFromPoll) {
    platform::ScriptedHttpClient http;
    BackendClient client(http, "http://jeu.exemple:9000/connectunity/joueur.php");
    std::optional<Answer<PlayerRecord>> got;
    client.lirepseudo("zoé", "m_1", [&](Answer<PlayerRecord> a) { got = std::move(a); });
    ASSERT_EQ(http.posts().size(), 1u);
    EXPECT_EQ(http.posts()[0].url, "http://jeu.exemple:9000/connectunity/joueur.php");
    // The é is two bytes in UTF-8, C3 and A9, and each is percent-encoded; the underscore goes
    // through as it is.
    EXPECT_EQ(http.posts()[0].body, "methode=lirepseudo&pseudo=zo%C3%A9&mdp=m_1");
    http.answerBody(R"([{"pseudo":"zoé","victoire":1,"defaite":2,"score":3,"meilleurscore":4}])");
    // Queueing the answer must not run the callback: that is left to poll, so the caller chooses
    // when its state changes.
    EXPECT_FALSE(got);
    http.poll();
    ASSERT_TRUE(got && got->ok());
    EXPECT_EQ((*got)->defaite, 2);
}

TEST(BackendClient, DefaultUrlEndsWithTheEndpointPath) {
    const std::string path = "/connectunity/joueur.php";
    // The length is checked first because the subtraction below is unsigned: a shorter address
    // would wrap it round and make substr throw.
    ASSERT_GE(defaultUrlJoueur().size(), path.size());
    EXPECT_EQ(defaultUrlJoueur().substr(defaultUrlJoueur().size() - path.size()), path);
}

TEST(BackendAddress, OneSettingGivesTheGamesServiceTheSameServer) {
    struct Case {
        const char* setting;
        std::string joueur, games;
    };
    // The expected values are derived from the built-in address, so the rows that fall back to it
    // hold whatever address the build carries.
    const std::string builds = defaultUrlJoueur();
    // A full address has its endpoint path replaced by /games, while one without that path gets
    // /games appended. Scheme and port are kept, and the colons inside a bracketed IPv6 host must
    // not be taken for the port's.
    const std::vector<Case> cases = {
        {nullptr, builds,
         builds.substr(0, builds.size() - std::string("/connectunity/joueur.php").size()) + "/games"},
        {"", builds, gamesUrlOf(builds)},
        {"http://jeu.exemple:9000/connectunity/joueur.php", "http://jeu.exemple:9000/connectunity/joueur.php",
         "http://jeu.exemple:9000/games"},
        {"https://jeu.exemple/connectunity/joueur.php", "https://jeu.exemple/connectunity/joueur.php",
         "https://jeu.exemple/games"},
        {"http://[::1]:8080/connectunity/joueur.php", "http://[::1]:8080/connectunity/joueur.php",
         "http://[::1]:8080/games"},
        {"http://jeu.exemple:9000", "http://jeu.exemple:9000", "http://jeu.exemple:9000/games"},
    };
    for (const Case& c : cases) {
        BackendAddress address = backendAddressFrom(c.setting);
        EXPECT_EQ(address.joueur, c.joueur) << (c.setting ? c.setting : "unset");
        EXPECT_EQ(address.games, c.games) << (c.setting ? c.setting : "unset");
    }
}

TEST(BackendClient, TransportFailuresAndHttpErrorsAreFailuresBeforeTheBodyIsRead) {
    platform::ScriptedHttpClient http;
    BackendClient client(http, "http://x/connectunity/joueur.php");
    std::vector<AnswerError> errors;
    auto record = [&](Answer<std::vector<ZoneRecord>> a) { errors.push_back(a.error()); };
    // All four requests are made before any answer is queued, so the errors come back in the order
    // of the answers below.
    for (int i = 0; i < 4; ++i) client.getAllInfoZone(record);
    http.answerTransportFailure();
    // The status decides before the body does: a 500 is a Transport error whatever text comes with
    // it.
    http.answerBody("[] but a 500", 500);
    http.answerBody("", 200);
    // An empty array is valid JSON, yet this operation reports it as Malformed.
    http.answerBody("[]", 200);
    http.poll();
    EXPECT_EQ(errors, (std::vector<AnswerError>{AnswerError::Transport, AnswerError::Transport, AnswerError::EmptyBody,
                                                AnswerError::Malformed}));
}

TEST(BackendClient, ARefusalOfTheLoginLimitsCarriesItsWait) {
    platform::ScriptedHttpClient http;
    BackendClient client(http, "http://x/connectunity/joueur.php");
    std::vector<std::pair<AnswerError, int>> got;
    for (int i = 0; i < 3; ++i)
        client.lirepseudo("Awa", "faux",
                          [&](Answer<PlayerRecord> a) { got.emplace_back(a.error(), a.waitSeconds()); });
    // The wait is read from the text of the body: "in 16 s" gives 16.
    http.answerBody("too many attempts, try again in 16 s\n", 429);
    http.answerBody("too many attempts\n", 429); // no wait said: a minute
    // The default minute belongs to 429 alone: a 503 is an ordinary Transport error with a wait of
    // 0.
    http.answerBody("[] but a 503", 503);
    http.poll();
    EXPECT_EQ(got, (std::vector<std::pair<AnswerError, int>>{{AnswerError::TooManyAttempts, 16},
                                                             {AnswerError::TooManyAttempts, 60},
                                                             {AnswerError::Transport, 0}}));
}

TEST(WaitOf429, ReadsTheSecondsTheBackendSays) {
    // Only a positive number followed by its unit is believed, such as 1 or 900. Zero, a negative
    // number, words, or a 12 without its "s" all fall back to 60 seconds.
    const std::vector<std::pair<std::string, int>> cases = {
        {"too many attempts, try again in 1 s\n", 1},
        {"too many attempts, try again in 900 s\n", 900},
        {"too many attempts, try again in a minute\n", 60},
        {"too many attempts, try again in 0 s\n", 60},
        {"too many attempts, try again in -5 s\n", 60},
        {"too many attempts, try again in 12\n", 60},
        {"", 60},
    };
    for (const auto& [body, wait] : cases)
        EXPECT_EQ(waitOf429(body), wait) << body;
}

TEST(BackendClient, OperationsThatNeedProofCarryTheCredentialOfTheMoment) {
    platform::ScriptedHttpClient http;
    BackendClient client(http, "http://x/connectunity/joueur.php");
    std::string credential;
    // The source is asked again for each request rather than once here, so the assignment between
    // the two lireami calls is enough to change what is sent.
    client.setJetonSource([&] { return credential; });
    client.lireami("Awa", nullptr);
    credential = "j-0f";
    client.lireami("Awa", nullptr);
    client.majinfojoueur("Awa", {1, 2, 3, 4}, nullptr);
    client.majlisteamis("Awa", "Kofi", nullptr);
    client.incScoreZone("Rouge", 3, 1, nullptr);
    client.sabonner(3, "id", "Rouge", nullptr);
    client.getAbonnesByZone(3, "Rouge", nullptr);
    // Public operations and the password login do not.
    client.ispseudoexiste("Awa", nullptr);
    client.getAllInfoZone(nullptr);
    client.lirepseudo("Awa", "m_1", nullptr);
    ASSERT_EQ(http.posts().size(), 10u);
    // Made before there was a credential, this post leaves the jeton field out altogether.
    EXPECT_EQ(http.posts()[0].body, "methode=lireami&pseudo=Awa");
    // Posts 1 to 6 are the six made once the credential was set, and jeton is the last field of
    // each. Posts 7 to 9 are the three that must go without it, although a credential was at hand.
    for (std::size_t i = 1; i < 7; ++i) EXPECT_TRUE(http.posts()[i].body.ends_with("&jeton=j-0f")) << http.posts()[i].body;
    for (std::size_t i = 7; i < 10; ++i) EXPECT_EQ(http.posts()[i].body.find("jeton"), std::string::npos) << i;
}

TEST(BackendClient, UnreadAnswersMayBeIgnored) {
    platform::ScriptedHttpClient http;
    BackendClient client(http, "http://x/connectunity/joueur.php");
    client.majinfojoueur("p", {1, 2, 3, 4}, nullptr);
    http.answerBody("True");
    http.poll();
    // A null callback does not leave the request hanging: its answer is still consumed.
    EXPECT_EQ(http.waiting(), 0u);
}

} // namespace
} // namespace semailles::online
