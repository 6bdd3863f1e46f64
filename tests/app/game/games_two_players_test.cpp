// Two players on one machine, each with their own data folder, sign in on the game's own panel,
// post their scores through the real backend on loopback and find each other on the leaderboards
// screen; a post made while the backend is down arrives, once, when it is back.
#include "app/game/game_wiring.h"
#include "english_texts.h"
#include "in_process_backend.h"
#include "platform/engine/ui/markup.h"
#include "platform/games/backend_games_service.h"
#include "platform/headless/headless_driver.h"
#include "platform/headless/recording_log.h"
#include "platform/http/curl_http_client.h"
#include "platform/services/device.h"
#include "platform/settings/folder_private_files.h"
#include "platform/settings/open_settings_store.h"
#include "progress/settings_keys.h"
#include "server/backend/games_identity.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace semailles::app {
namespace {

using namespace platform;
namespace keys = progress::keys;
namespace fs = std::filesystem;

// One player's game: a data folder of their own, the real HTTP client and the desktop games service.
class PlayerGame {
  public:
    PlayerGame(const fs::path& folder, const std::string& gamesUrl) : folder_(folder) {
        fs::create_directories(folder);
        RecordingLog log;
        HeadlessOptions options;
        auto http = std::make_unique<CurlHttpClient>();
        auto settings = openSettingsStore(folder, log);
        auto files = std::make_unique<FolderPrivateFiles>(folder);
        auto games = std::make_unique<BackendGamesService>(*http, *settings, *files, gamesUrl);
        games_ = games.get();
        options.http = std::move(http);
        options.settings = std::move(settings);
        options.files = std::move(files);
        options.games = std::move(games);
        // Frames run one by one: the answers come in real time.
        options.skipQuietFrames = false;
        driver_ = std::make_unique<HeadlessDriver>(std::move(options));
        wireGame(driver_->engine(), SEMAILLES_SOURCE_ASSETS, Device::recording());
        useEnglishTexts(driver_->engine());
        auto& s = driver_->engine().settings();
        s.setString(keys::IsPersonnageBrief, "ok");
        s.setInt(keys::astuceFlottanBloque, 0);
    }

    HeadlessDriver& driver() { return *driver_; }
    BackendGamesService& games() { return *games_; }
    SettingsStore& settings() { return driver_->engine().settings(); }
    std::string shown(std::string_view name) const { return plainText(driver_->text(name)); }
    std::string screen() { return driver_->engine().activeScene().name(); }
    std::string row(int n) const {
        const std::string i = std::to_string(n);
        return shown("TextRang" + i) + " " + shown("TextJoueur" + i) + " " + shown("TextScore" + i);
    }

    // Runs frames, with real time between them for the backend's answers, until the condition holds.
    bool until(const std::function<bool()>& condition, double realSeconds = 15) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (std::chrono::steady_clock::now() < deadline) {
            driver_->frames(1);
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return false;
    }
    bool untilScreen(const std::string& name) {
        return until([&] { return screen() == name; });
    }
    // The leaderboards screen showing `player` somewhere in its top 20.
    bool boardShows(const std::string& player) {
        return until([&] {
            for (int i = 1; i <= 20; ++i)
                if (shown("TextJoueur" + std::to_string(i)).find(player) != std::string::npos) return true;
            return false;
        });
    }
    void openLeaderboards() {
        ASSERT_TRUE(driver_->loadScene("Map"));
        ASSERT_EQ(driver_->press("BtnStats"), PressResult::Pressed);
        ASSERT_EQ(driver_->press("BtnClassements"), PressResult::Pressed);
    }
    void signInAs(const std::string& name) {
        ASSERT_TRUE(until([&] { return driver_->visible("InputNomJoueur"); }));
        ASSERT_EQ(driver_->press("InputNomJoueur"), PressResult::Pressed);
        driver_->type(name);
        driver_->frames(1);
        ASSERT_EQ(driver_->press("BtnValiderNom"), PressResult::Pressed);
    }

  private:
    fs::path folder_;
    std::unique_ptr<HeadlessDriver> driver_;
    BackendGamesService* games_ = nullptr;
};

class TwoPlayers : public ::testing::Test {
  protected:
    backend::testing::TestStore where;
    std::optional<backend::testing::InProcessBackend> backend{std::in_place, where};
    int port = backend->port();
    std::string gamesUrl = "http://127.0.0.1:" + std::to_string(port) + "/games";
    fs::path folders = fs::path(where.folder());

    int postsAccepted() {
        int n = 0;
        for (const auto& line : backend->logLines())
            if (line.find("games.scores status=200") != std::string::npos) ++n;
        return n;
    }
};

TEST_F(TwoPlayers, EachPostsTheirScoresAndSeesTheOtherOnTheLeaderboard) {
    PlayerGame awa(folders / "awa", gamesUrl);
    awa.settings().setInt(keys::scoreRougePartie, 120);
    awa.settings().setInt(keys::scoreTotalR, 120);
    awa.openLeaderboards();
    awa.signInAs("Awa");
    ASSERT_TRUE(awa.untilScreen("Classements"));
    ASSERT_TRUE(awa.boardShows("Awa"));
    EXPECT_EQ(awa.shown("TextMonRang"), "Awa — your rank : 1 (120)");

    PlayerGame kofi(folders / "kofi", gamesUrl);
    kofi.settings().setInt(keys::scoreRougePartie, 300);
    kofi.settings().setInt(keys::scoreTotalR, 300);
    kofi.openLeaderboards();
    kofi.signInAs("Awa"); // taken: the panel says so and asks again
    ASSERT_TRUE(kofi.until(
        [&] { return kofi.shown("TextMessageConnexionJeux").find("already taken") != std::string::npos; }));
    kofi.signInAs("Kofi");
    ASSERT_TRUE(kofi.untilScreen("Classements"));
    ASSERT_TRUE(kofi.boardShows("Awa"));
    EXPECT_EQ(kofi.row(1), "1 » Kofi 300");
    EXPECT_EQ(kofi.row(2), "2 Awa 120");

    // Awa comes back to the leaderboards: signed in already, no panel; Kofi is there now.
    awa.openLeaderboards();
    ASSERT_TRUE(awa.untilScreen("Classements"));
    ASSERT_TRUE(awa.boardShows("Kofi"));
    EXPECT_EQ(awa.shown("TextMonRang"), "Awa — your rank : 2 (120)");
    // Each player's secret stays in their own private files, never among the settings.
    auto awaToken = awa.driver().engine().files().read(BackendGamesService::kTokenFile);
    ASSERT_TRUE(awaToken);
    EXPECT_TRUE(backend::provesGamesName(backend->store(), "Awa", *awaToken));
    EXPECT_FALSE(backend::provesGamesName(backend->store(), "Kofi", *awaToken));
}

TEST_F(TwoPlayers, APostWhileTheBackendIsDownArrivesOnceItIsBack) {
    PlayerGame awa(folders / "awa", gamesUrl);
    awa.openLeaderboards();
    awa.signInAs("Awa");
    ASSERT_TRUE(awa.untilScreen("Classements"));
    const int before = postsAccepted();

    backend.reset(); // the backend goes down
    awa.settings().setInt(keys::nombreVictoire, 4);
    awa.settings().setInt(keys::nombreDefaite, 1);
    awa.openLeaderboards();
    ASSERT_TRUE(awa.untilScreen("Classements"));
    ASSERT_TRUE(awa.until([&] { return !awa.driver().engine().http().awaitingAnswers(); }));
    ASSERT_EQ(awa.games().pending().posts().size(), 2u);

    backend.emplace(where, backend::HttpSettings{}, port); // back where it was
    awa.openLeaderboards();
    ASSERT_TRUE(awa.untilScreen("Classements"));
    ASSERT_TRUE(awa.until([&] { return awa.games().pending().empty(); }));
    awa.driver().press("BtnClassementSuivant");
    awa.driver().press("BtnClassementSuivant"); // the wins board
    ASSERT_TRUE(awa.boardShows("Awa"));
    EXPECT_EQ(awa.row(1), "1 » Awa 4");
    // Once: one accepted batch since the backend came back, and more frames post nothing more.
    awa.driver().frames(30);
    EXPECT_EQ(postsAccepted(), 1);
    EXPECT_EQ(before, 0); // the first sign-in had nothing to post
}

} // namespace
} // namespace semailles::app
