// The game wired as it ships, with the backend's address set as the game's start sets it: every post
// of the game reaches that backend, and no other server gets the player's credential.
#include "app/game/game_wiring.h"
#include "match/config/match_config.h"
#include "match/kinds/boss.h"
#include "match/seams/match_hooks.h"
#include "online/backend_address.h"
#include "online/backend_client.h"
#include "online/joueur.h"
#include "platform/games/backend_games_service.h"
#include "platform/headless/headless_driver.h"
#include "platform/headless/http/scripted_http_client.h"
#include "platform/services/device.h"
#include "platform/settings/memory_private_files.h"
#include "platform/settings/memory_settings_store.h"
#include "progress/files/utils_sauvegarde.h"
#include "progress/settings_keys.h"

#include <gtest/gtest.h>

namespace semailles::app {
namespace {

using namespace platform;

const online::BackendAddress kBackend =
    online::backendAddressFrom("http://backend.exemple:7070/connectunity/joueur.php");

struct BackendAddressWiring : ::testing::Test {
    ScriptedHttpClient* http = nullptr;
    SettingsStore* settings = nullptr;
    PrivateFiles* files = nullptr;
    std::unique_ptr<HeadlessDriver> driver;

    void SetUp() override {
        HeadlessOptions options;
        auto scripted = std::make_unique<ScriptedHttpClient>();
        http = scripted.get();
        options.http = std::move(scripted);
        options.settings = std::make_unique<MemorySettingsStore>();
        options.files = std::make_unique<MemoryPrivateFiles>();
        settings = options.settings.get();
        files = options.files.get();
        options.games = std::make_unique<BackendGamesService>(*http, *settings, *files, kBackend.games);
        driver = std::make_unique<HeadlessDriver>(std::move(options));
        driver->engine().state<online::UrlJoueur>().valeur = kBackend.joueur;
        wireGame(driver->engine(), SEMAILLES_SOURCE_ASSETS, Device::recording());
        settings->setString(progress::keys::IsPersonnageBrief, "ok");
        // A signed-in player: the end of a match sends its counters with the credential.
        progress::UtilsSauvegarde(*files, driver->log(), driver->clock())
            .ecrireJoueur(
                online::construireJoueur(*settings, "Awa", "j-" + std::string(64, 'a'), "", 1, 0, "", 0, 0));
    }
    Engine& engine() { return driver->engine(); }
    // The methode or path of each post made since `from`, with where it went.
    std::vector<std::pair<std::string, std::string>> postsSince(std::size_t from) {
        std::vector<std::pair<std::string, std::string>> out;
        for (std::size_t i = from; i < http->posts().size(); ++i) {
            const auto& post = http->posts()[i];
            std::string what = post.body.substr(0, post.body.find('&'));
            out.emplace_back(post.url, what);
        }
        return out;
    }
    bool posted(std::size_t from, const std::string& url, const std::string& what) {
        for (const auto& [to, form] : postsSince(from))
            if (to == url && form.rfind(what, 0) == 0) return true;
        return false;
    }
};

TEST_F(BackendAddressWiring, EveryPostOfTheGameReachesTheBackendItWasGiven) {
    // The end of a match: the counters, and the end panel's best player.
    std::size_t from = http->posts().size();
    auto& config = engine().state<match::MatchConfig>();
    config.match = match::MatchSpec::bossOf(board::Plan::General);
    config.planChoisi = board::Plan::General;
    ASSERT_TRUE(driver->loadScene(std::string(match::bossGeneral().scene)));
    engine().state<match::MatchHooks>().profile->sauvegarderEtSynchroniser();
    engine().state<match::MatchHooks>().statistics->calculerStatistiques();
    driver->frames(2);
    EXPECT_TRUE(posted(from, kBackend.joueur, "methode=majinfojoueur"));
    EXPECT_TRUE(posted(from, kBackend.joueur, "methode=meilleurjoueurstat"));

    // The map, of a player whose team is known.
    settings->setString(progress::keys::blason, "Rouge");
    from = http->posts().size();
    ASSERT_TRUE(driver->loadScene("Map"));
    driver->advance(2);
    EXPECT_TRUE(posted(from, kBackend.joueur, "methode=getAllInfoZone"));

    // The accounts.
    from = http->posts().size();
    ASSERT_TRUE(driver->loadScene("Compte"));
    ASSERT_EQ(driver->press("TextPseudo"), PressResult::Pressed);
    driver->type("Awa");
    ASSERT_EQ(driver->press("TextPassword"), PressResult::Pressed);
    driver->type("mdp_1");
    ASSERT_EQ(driver->press("ButtonConnect"), PressResult::Pressed);
    driver->frames(2);
    EXPECT_TRUE(posted(from, kBackend.joueur, "methode=lirepseudo"));

    // The games service.
    from = http->posts().size();
    engine().games().loadBoard("scores", 5, [](GamesService::Board) {});
    driver->frames(2);
    EXPECT_TRUE(posted(from, kBackend.games + "/board", "board="));

    for (const auto& post : http->posts())
        EXPECT_TRUE(post.url == kBackend.joueur || post.url.rfind(kBackend.games + "/", 0) == 0)
            << post.url << " " << post.body;
}

} // namespace
} // namespace semailles::app
