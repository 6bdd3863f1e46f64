// The games-service sign-in at start, with a fake games service and scripted backend answers.
#include "frontend/accounts/bantolu_google_play.h"
#include "frontend/menus/scene_names.h"
#include "online/joueur.h"
#include "platform/headless/headless_driver.h"
#include "platform/headless/http/scripted_http_client.h"
#include "progress/files/utils_sauvegarde.h"
#include "progress/settings_keys.h"

#include <gtest/gtest.h>

#include <map>

namespace semailles::frontend {
namespace {

namespace keys = progress::keys;
using platform::GamesService;

// Holds the callbacks instead of calling them, so a test decides when the sign-in and each board
// answer, and can check what has happened in between. An empty name means nobody is signed in. The
// functions with empty bodies never call back.
class FakeGames final : public GamesService {
  public:
    std::string name = "Gplay";
    std::function<void(bool)> signingIn;
    // Last callback for each board id; asking again for the same board replaces the earlier one.
    std::map<std::string, std::function<void(Board)>> loading;
    std::vector<std::pair<std::string, std::int64_t>> posted;

    void activate() override {}
    void authenticate(std::function<void(bool)> done) override { signingIn = std::move(done); }
    bool signedIn() const override { return !name.empty(); }
    std::string userName() const override { return name; }
    void signOut() override {}
    void reportProgress(const std::string&, double, std::function<void(bool)>) override {}
    void postScore(const std::string& board, std::int64_t score) override {
        posted.emplace_back(board, score);
    }
    void loadBoard(const std::string& board, int, std::function<void(Board)> done) override {
        loading[board] = std::move(done);
    }
    void loadAchievements(std::function<void(std::vector<Achievement>)>) override {}
    void poll() override {}
    bool awaitingAnswers() const override { return false; }

    // Without a score, b.mine stays unset, which is how a board without an entry for the player
    // looks. A board that was never requested makes at() throw, so the test fails there.
    void answer(const std::string& board, std::optional<std::int64_t> mine) {
        Board b;
        if (mine) b.mine = Score{name, *mine, 1};
        loading.at(board)(b);
    }
};

// 2 + 64 = 66 characters. The tests put it in a backend answer, then look for it in the saved
// profile and in later requests.
const std::string kJeton = "j-" + std::string(64, 'f');

class ServiceDeJeux : public ::testing::Test {
  protected:
    platform::ScriptedHttpClient* http = nullptr;
    FakeGames* games = nullptr; // set while the driver is built: declared before it
    platform::HeadlessDriver driver{options()};

    // Runs inside driver's initializer, so it may touch nothing but members declared above driver.
    // Both fakes are moved into the options; http and games keep pointing at them.
    platform::HeadlessOptions options() {
        platform::HeadlessOptions o;
        auto scripted = std::make_unique<platform::ScriptedHttpClient>();
        http = scripted.get();
        o.http = std::move(scripted);
        auto fake = std::make_unique<FakeGames>();
        games = fake.get();
        o.games = std::move(fake);
        return o;
    }
    // Provides the board ids before the scene loads, so they are in place when the component
    // starts. They follow the same formula as board(), which lets the tests name a board the way
    // the component does.
    void start() {
        auto& acces = driver.engine().provide<IdsClassements>();
        acces.idClassement = [](match::Classement c) {
            return "board" + std::to_string(static_cast<int>(c));
        };
        driver.engine().registry().add("Demarrage", [](platform::Scene& scene) {
            scene.createObject("ServiceDeJeux").addComponent<bantoluGooglePlay>();
        });
        ASSERT_TRUE(driver.loadScene("Demarrage"));
    }
    std::string board(match::Classement c) { return "board" + std::to_string(static_cast<int>(c)); }
    // The two frames let the component handle the answer and send the requests that follow from it
    // before the test looks at posts().
    void answer(const std::string& body) {
        http->answerBody(body);
        driver.frames(2);
    }
    // Reads the profile back from the driver's files, so the tests check what was really saved.
    // Empty when there is none.
    std::optional<online::Joueur> profil() {
        return progress::UtilsSauvegarde(driver.files(), driver.log(), driver.clock())
            .ReadJoueur(progress::UtilsSauvegarde::cheminsauvegardeprofil);
    }
    // Signs in on boards without the player's entries, and the backend knows no such account.
    void signInWithoutAccount() {
        // The order matters: the backend is asked once the four boards have answered, so the
        // "False" would have no request to answer if given sooner.
        games->signingIn(true);
        for (auto c : {match::Classement::Victoires, match::Classement::Defaites,
                       match::Classement::ScoreTotal, match::Classement::ScorePartie})
            games->answer(board(c), std::nullopt);
        driver.frames(1);
        answer("False");
    }
    std::vector<std::string> posts() {
        std::vector<std::string> bodies;
        for (const auto& p : http->posts())
            bodies.push_back(p.body);
        return bodies;
    }
};

// On the launch scene; a service that would have to ask the player for a name is not asked at launch.
TEST_F(ServiceDeJeux, TheLaunchSignsInOnlyWithoutAQuestion) {
    struct Cas {
        std::function<bool(const GamesService&)> sansQuestion;
        bool connexion;
    };
    const std::vector<Cas> cas = {{nullptr, true},
                                  {[](const GamesService&) { return false; }, false},
                                  {[](const GamesService& g) { return g.signedIn(); }, true}};
    for (std::size_t i = 0; i < cas.size(); ++i) {
        // The three cases share one driver, so what the previous one left is cleared first. The
        // single victory gives a games-played total to post, which the last check of the loop
        // counts on.
        games->signingIn = nullptr;
        driver.settings().setInt(keys::nombreVictoire, 1);
        games->posted.clear();
        driver.engine().state<ConnexionAuLancement>().sansQuestion = cas[i].sansQuestion;
        driver.engine().provide<IdsClassements>().idClassement = [](match::Classement c) {
            return "board" + std::to_string(static_cast<int>(c));
        };
        driver.engine().registry().add(kSceneLaunch,
                                       [](platform::Scene& scene) { scene.createObject("Titre"); });
        ajouterServiceDeJeuxAuLancement(driver.engine());
        ASSERT_TRUE(driver.loadScene(kSceneLaunch));
        EXPECT_TRUE(driver.find("Titre"));
        // ajouterServiceDeJeuxAuLancement has by now run once per turn on the same engine, three
        // times at the end, and must still give a single component.
        EXPECT_EQ(driver.engine().findComponents<bantoluGooglePlay>().size(), 1u);
        // An empty function means authenticate was never called. A missing sansQuestion counts as
        // permission to sign in, and the third case passes because the fake's name is not empty.
        EXPECT_EQ(static_cast<bool>(games->signingIn), cas[i].connexion) << i;
        EXPECT_EQ(games->posted.size(), 1u) << i; // the games played are posted all the same
    }
}

TEST_F(ServiceDeJeux, TheFirstSignInRestoresTheCountersThenSyncsTheAccount) {
    driver.settings().setInt(keys::nombreVictoire, 2);
    driver.settings().setInt(keys::nombreDefaite, 1);
    start();
    // 2 victories and 1 defeat make 3 games, posted at start before the sign-in has been answered.
    EXPECT_EQ(games->posted,
              (std::vector<std::pair<std::string, std::int64_t>>{{board(match::Classement::Parties), 3}}));
    games->signingIn(true);
    EXPECT_EQ(driver.settings().getString(keys::pseudoJoueurFromGoogle), "Gplay");
    games->answer(board(match::Classement::Victoires), 12);
    games->answer(board(match::Classement::Defaites), std::nullopt); // no entry: the key stays
    games->answer(board(match::Classement::ScoreTotal), 900);
    // Three boards out of four have answered and the backend has not been contacted yet. Going
    // sooner would send counters that are not fully restored.
    EXPECT_TRUE(http->posts().empty());
    games->answer(board(match::Classement::ScorePartie), 150);
    driver.frames(1);
    EXPECT_EQ(driver.settings().getInt(keys::nombreVictoire), 12);
    EXPECT_EQ(driver.settings().getInt(keys::nombreDefaite), 1);
    EXPECT_EQ(driver.settings().getInt(keys::scoreTotalR), 900);
    EXPECT_EQ(driver.settings().getInt(keys::meilleurScoreR), 150);
    ASSERT_EQ(posts(), (std::vector<std::string>{"methode=lirepseudobyid&os=android&pseudo=Gplay"}));

    // The server's counters differ on purpose from those just restored, 5 victories against 12 and
    // a score of 10 against 900, so a mix-up between the two would show.
    answer(R"([{"pseudo":"Gplay","adressemail":"","victoire":5,"defaite":5,"amis":"Awa","score":10,)"
           R"("meilleurscore":10,"jeton":")" +
           kJeton + R"("}])");
    auto j = profil();
    ASSERT_TRUE(j);
    EXPECT_EQ(j->pseudo, "Gplay");
    // The jeton of the answer is stored as the profile's mdp and goes out again at the end of both
    // following requests.
    EXPECT_EQ(j->mdp, kJeton);
    EXPECT_EQ(j->victoire, 12); // the device's counters, not the server's
    EXPECT_EQ(j->listeAmi, "Awa");
    ASSERT_EQ(posts().size(), 3u);
    EXPECT_EQ(posts()[1], "methode=majPush&os=android&pseudo=Gplay&jeton=" + kJeton);
    // The update sends the restored values 12, 900 and 150, and the defeat count of 1 that was
    // already on the device.
    EXPECT_EQ(posts()[2], "methode=majinfojoueur&os=android&pseudo=Gplay&victoire=12&defaite=1&score=900&"
                          "meilleurscore=150&jeton=" +
                              kJeton);
}

TEST_F(ServiceDeJeux, ADeviceThatSyncedOnceNeverReloadsOrSyncs) {
    // A stored pseudo marks the first sign-in as done. Authentication still takes place, as
    // signingIn can be called below, but no board is loaded and nothing is sent.
    driver.settings().setString(keys::pseudoJoueurFromGoogle, "Gplay");
    start();
    games->signingIn(true);
    EXPECT_TRUE(games->loading.empty());
    driver.frames(3);
    EXPECT_TRUE(http->posts().empty());
}

TEST_F(ServiceDeJeux, NoPlayerSignedInStopsThere) {
    // Cleared before start() so that signedIn() is already false when the component first looks.
    games->name.clear();
    start();
    games->signingIn(false);
    EXPECT_TRUE(games->loading.empty());
    EXPECT_EQ(driver.settings().getString(keys::pseudoJoueurFromGoogle), "");
}

TEST_F(ServiceDeJeux, WithoutAnAccountOneIsCreatedAndItsCredentialKept) {
    start();
    signInWithoutAccount();
    EXPECT_EQ(posts().back(), "methode=creerJoueur&pseudo=Gplay&os=android");
    // The answer has two lines, "True" and then the credential; the second becomes the mdp of the
    // new profile.
    answer("True\n" + kJeton);
    ASSERT_TRUE(profil());
    EXPECT_EQ(profil()->mdp, kJeton);
}

TEST_F(ServiceDeJeux, ARefusedCreationStoresNothing) {
    start();
    signInWithoutAccount();
    // Calls the client directly because the answer() helper takes no status code, hence the frames
    // run by hand. After a 403 no profile may be left on disk.
    http->answerBody("games-service sign-in required\n", 403);
    driver.frames(2);
    EXPECT_FALSE(profil());
}

} // namespace
} // namespace semailles::frontend
