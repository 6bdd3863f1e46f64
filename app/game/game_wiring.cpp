/*
 * Assembles a playable game on an engine that already has its services. wireGame fills the
 * engine's shared state with the language reader, the popup and the device's facilities, then lets
 * each layer add its hooks and scenes in turn. Some steps build on earlier ones, so their order is
 * part of the code's contract. Two checks close the assembly, one asking the registry for scene
 * parts and the other looking for null pointers; both throw, so a gap stops the start instead of
 * showing up in the middle of a match.
 */
#include "app/game/game_wiring.h"

#include "frontend/chat/match_chat.h"

#include "app/game/accounts_wiring.h"
#include "app/game/challenge_wiring.h"
#include "app/game/demo_board_scene.h"
#include "app/game/demo_controls_scene.h"
#include "app/game/games_wiring.h"
#include "app/game/history_wiring.h"
#include "app/game/map_wiring.h"
#include "app/game/match_wiring.h"
#include "app/game/online_wiring.h"
#include "app/game/progress_wiring.h"
#include "app/game/shop_wiring.h"
#include "app/game/story_wiring.h"
#include "frontend/accounts/bantolu_google_play.h"
#include "frontend/audio/match_music.h"
#include "frontend/chat/match_chat.h"
#include "frontend/lang/lang_resources.h"
#include "frontend/matches/match_files.h"
#include "frontend/map/map_seams.h"
#include "frontend/menus/menu_scenes.h"
#include "frontend/menus/scene_names.h"
#include "frontend/shop/hub_attack_points.h"
#include "match/kinds/en_ligne_salle.h"
#include "match/scene/jeu_scene.h"
#include "match/seams/match_hooks.h"
#include "match/stats/stat_fin_partie.h"
#include "platform/engine/engine.h"
#include "platform/headless/recording_device.h"
#include "platform/services/desktop_notifications.h"
#include "platform/services/device.h"
#include "platform/system/drawn_popup.h"

#include <string>
#include <utility>

namespace semailles::app {

// The header spells the name out as a literal; the build stops here if it ever differs from the
// menus' own constant. The string_view makes this a comparison of characters, not of pointers.
static_assert(std::string_view(firstScene) == frontend::kSceneLaunch);

// The values follow the order of Device's fields, and the null is the notifications slot: a field
// added or moved in the struct must be matched here. Each call makes new recorders, so two
// headless games share none.
Device Device::recording() {
    return {std::make_shared<platform::RecordingWebPages>(), std::make_shared<platform::RecordingVibration>(),
            nullptr, std::make_shared<frontend::MemoryMatchFiles>()};
}

// The popup is built from the engine itself, which is why Device does not carry it.
void wireGame(platform::Engine& engine, const std::filesystem::path& assets, const Device& device) {
    engine.provide<frontend::LangResources>().readFile = frontend::langFolderReader(assets / "lang");
    auto& facilities = engine.state<platform::DeviceServices>();
    facilities.popup = std::make_shared<platform::DrawnPopup>(engine);
    facilities.webPages = device.webPages;
    facilities.vibration = device.vibration;
    engine.state<platform::DesktopAccess>().notifications = device.notifications;
    wireMatch(engine);
    wireOnline(engine);
    wireProgress(engine, assets);
    wireGames(engine);
    wireHistory(engine, device);
    wireStory(engine);
    frontend::registerMenuScenes(engine);
    wireAccounts(engine);
    wireMap(engine, assets);
    wireChallenges(engine);
    // After every match scene is registered: the statistics panel joins each of them.
    wireStatistics(engine);
    wireShop(engine);
    // For developers: the board and the controls on their own (--scene DemoPlateau, DemoInterface).
    registerDemoBoardScene(engine);
    registerDemoControlsScene(engine);
    // The checks see only what has been registered by now, so new wiring belongs above them.
    requireSceneParts(engine);
    requireWiredParts(engine);
}

void requireSceneParts(const platform::Engine& engine) {
    const auto& registry = engine.registry();
    registry.requirePart(match::kSceneJeu, frontend::kMatchMusicPart);
    registry.requirePart(match::kSceneJeu, match::kNetworkedMatchPart);
    registry.requirePart(match::kSceneJeu, frontend::kMatchChatPart);
    // The list comes from the match layer: a scene added to it is checked here with no change to
    // this function.
    for (const std::string& scene : match::scenesAvecStatistiques())
        registry.requirePart(scene, match::kStatisticsPanelPart);
    registry.requirePart(frontend::kSceneMap, frontend::kAttackPointsPart);
    registry.requirePart(frontend::kSceneLaunch, frontend::kGamesSignInPart);
}

// Desktop notifications are absent from the table because null is a legal value for them, the one
// Device::recording gives. A new hook that the match needs must get its own row, as nothing else
// here would notice it missing.
void requireWiredParts(platform::Engine& engine) {
    const auto& hooks = engine.state<match::MatchHooks>();
    const auto& device = engine.state<platform::DeviceServices>();
    const auto& map = engine.state<frontend::MapServices>();
    const std::pair<const char*, bool> parts[] = {
        {"MatchHooks::quests", hooks.quests != nullptr},
        {"MatchHooks::achievements", hooks.achievements != nullptr},
        {"MatchHooks::leaderboards", hooks.leaderboards != nullptr},
        {"MatchHooks::profile", hooks.profile != nullptr},
        {"MatchHooks::statistics", hooks.statistics != nullptr},
        {"MatchHooks::sounds", hooks.sounds != nullptr},
        {"MatchHooks::scenes", hooks.scenes != nullptr},
        {"MatchHooks::screen", hooks.screen != nullptr},
        {"MatchHooks::archive", hooks.archive != nullptr},
        {"DeviceServices::webPages", device.webPages != nullptr},
        {"DeviceServices::popup", device.popup != nullptr},
        {"DeviceServices::vibration", device.vibration != nullptr},
        {"MapServices::backend", map.backend != nullptr},
        {"MapServices::alertes", map.alertes != nullptr},
        {"MapServices::salle", map.salle != nullptr},
    };
    // Stops at the first null in table order: with both the profile and the popup missing, the
    // message names MatchHooks::profile alone.
    for (const auto& [name, wired] : parts)
        if (!wired) throw platform::MissingState(std::string(name) + " was never wired");
}

} // namespace semailles::app
