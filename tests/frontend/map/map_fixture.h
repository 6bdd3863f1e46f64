#pragma once

// The zone map on a bare hub scene, on virtual time, against scripted backend answers.
#include "frontend/lang/lang_resources.h"
#include "frontend/lang/lang_state.h"
#include "frontend/map/construire_carte.h"
#include "frontend/map/gestionnaire_map.h"
#include "frontend/map/info_zone.h"
#include "frontend/map/map_names.h"
#include "frontend/map/map_seams.h"
#include "frontend/map/zones.h"
#include "match/config/map_match.h"
#include "match/config/match_config.h"
#include "online/backend_client.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/ui/image.h"
#include "platform/headless/headless_driver.h"
#include "platform/headless/http/scripted_http_client.h"
#include "platform/headless/recording_device.h"
#include "platform/services/device.h"
#include "progress/files/jeton_du_profil.h"
#include "progress/settings_keys.h"
#include "recording_hooks.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace semailles::frontend::testing {

namespace keys = progress::keys;

inline std::string fichierZones() {
    std::ifstream in(SEMAILLES_ZONES_FILE, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One zone as the backend answers it; by default held by its home team, full and open.
struct Zone {
    std::string royaumeactuelle;
    int scorerouge = 0, scorebleu = 0, nbvictoirerequise = 20;
    double etatjauge = 1;
    std::string isactiver = "true";
    int profondeur = 1;
};

// The 32 records of a map on which nothing has happened yet.
inline std::vector<Zone> carteInitiale() {
    const auto definitions = lireZones(fichierZones()).value();
    std::vector<Zone> zones;
    for (const auto& d : definitions)
        zones.push_back({d.royaumeProprietaire});
    return zones;
}

inline std::string enJson(const std::vector<Zone>& zones) {
    auto liste = nlohmann::json::array();
    for (const auto& z : zones)
        liste.push_back({{"royaumeactuelle", z.royaumeactuelle},
                         {"scorerouge", z.scorerouge},
                         {"scorebleu", z.scorebleu},
                         {"nbvictoirerequise", z.nbvictoirerequise},
                         {"etatjauge", z.etatjauge},
                         {"isactiver", z.isactiver},
                         {"profondeur", z.profondeur},
                         {"datedernierenotif", ""},
                         {"isnotifsent", "false"}});
    return liste.dump();
}

struct RecordingAlerts final : EnvoiAlerte {
    std::vector<AlerteAttaque> sent;
    void envoyerAlerteAttaque(const AlerteAttaque& alerte) override { sent.push_back(alerte); }
};

struct RecordingRoom final : SalleAttaque {
    int prepared = 0;
    std::vector<platform::RoomCreation> opened;
    void preparer() override { ++prepared; }
    void ouvrir(const platform::RoomCreation& salle) override { opened.push_back(salle); }
};

inline constexpr const char* kSceneCarte = "CarteTest";

// A bare hub: the map picture in its place with the zone map on it, its panels over it; the texts in
// English, the zones from the shipped file, the backend at `urlBackend`.
inline void preparerCarte(platform::Engine& e, const std::string& urlBackend) {
    auto& lang = e.provide<LangResources>();
    lang.readFile = langFolderReader(SEMAILLES_LANG_DIR);
    lang.deviceLanguage = [] { return std::string("English"); };
    e.provide<ZonesResource>().lire = [] { return std::optional(fichierZones()); };
    auto backend = std::make_shared<online::BackendClient>(e.http(), urlBackend);
    progress::signerAvecLeProfil(*backend, e.files(), e.log(), e.clock());
    e.provide<MapServices>().backend = std::move(backend);
    e.registry().add(kSceneCarte, [](platform::Scene& scene) {
        auto& root = scene.createObject("Hub");
        root.transform.position = {640, 360, 0};
        root.transform.size = {1280, 720};
        auto& carte = root.createChild(carte::Carte);
        carte.transform.position = {170, 30, 0};
        carte.transform.size = {860, 560};
        carte.addComponent<platform::Image>().raycastTarget = false;
        construirePanneauxCarte(root, construireCarte(carte));
    });
}

// Headless options whose HTTP client is `Client`, kept in `client` for the test to drive.
template <class Client> platform::HeadlessOptions avecHttp(Client*& client) {
    platform::HeadlessOptions o;
    auto owned = std::make_unique<Client>();
    client = owned.get();
    o.http = std::move(owned);
    return o;
}

class MapFixture : public ::testing::Test {
  protected:
    platform::ScriptedHttpClient* http = nullptr;
    platform::HeadlessDriver driver{avecHttp(http)};
    std::shared_ptr<match::testing::RecordingAchievements> achievements =
        std::make_shared<match::testing::RecordingAchievements>();
    std::shared_ptr<match::testing::RecordingDevice> device =
        std::make_shared<match::testing::RecordingDevice>();
    std::shared_ptr<platform::RecordingVibration> vibration =
        std::make_shared<platform::RecordingVibration>();
    std::shared_ptr<RecordingAlerts> alerts = std::make_shared<RecordingAlerts>();
    std::shared_ptr<RecordingRoom> room = std::make_shared<RecordingRoom>();

    platform::Engine& engine() { return driver.engine(); }
    platform::SettingsStore& settings() { return engine().settings(); }
    match::MatchConfig& config() { return engine().state<match::MatchConfig>(); }

    void SetUp() override {
        auto& e = engine();
        preparerCarte(e, "http://backend.test/connectunity/joueur.php");
        auto& services = e.provide<MapServices>();
        services.alertes = alerts;
        services.salle = room;
        auto& hooks = e.state<match::MatchHooks>();
        hooks.achievements = achievements;
        hooks.sounds = device;
        e.state<platform::DeviceServices>().vibration = vibration;
        settings().setString(keys::blason, "Rouge");
    }

    // Opens the map; the backend's answers are given as its requests arrive.
    void ouvrir() { ASSERT_TRUE(driver.loadScene(kSceneCarte)); }
    // Answers the zone request (the last request waiting) and lets the map apply it.
    void repondreZones(const std::vector<Zone>& zones) {
        http->answerBody(enJson(zones));
        driver.frames(2);
    }
    void ouvrirAvec(const std::vector<Zone>& zones) {
        ouvrir();
        repondreZones(zones);
    }

    // The form fields of every post whose "methode" is `methode`, in order.
    std::vector<std::string> posts(const std::string& methode) {
        std::vector<std::string> found;
        for (const auto& p : http->posts())
            if (p.body.rfind("methode=" + methode + "&", 0) == 0 || p.body == "methode=" + methode)
                found.push_back(p.body);
        return found;
    }

    InfoZone& zone(int n) {
        return *engine().findIncludingInactive(carte::drapeau(n))->getComponent<InfoZone>();
    }
    std::string sprite(const std::string& name) {
        return engine().findIncludingInactive(name)->getComponent<platform::Image>()->sprite;
    }
    // Opens zone n's panel and presses its action button.
    void lancer(int n) {
        ASSERT_EQ(driver.press(carte::drapeau(n)), platform::PressResult::Pressed);
        ASSERT_EQ(driver.press(carte::BtnActionZone), platform::PressResult::Pressed);
    }
    std::string messageCarte() {
        return driver.visible(carte::PanelMessageCarte) ? driver.text(carte::TextMessageCarte) : "";
    }
};

} // namespace semailles::frontend::testing
