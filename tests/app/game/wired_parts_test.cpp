// What the wiring must make fails loudly when it did not: a part looked up before it was provided names
// its type, and a hook, device facility or map service left unwired is named at start.
#include "app/game/game_wiring.h"
#include "frontend/accounts/bantolu_google_play.h"
#include "frontend/lang/lang_resources.h"
#include "frontend/map/map_seams.h"
#include "frontend/map/zones.h"
#include "match/seams/match_hooks.h"
#include "platform/engine/engine.h"
#include "platform/headless/headless_driver.h"
#include "platform/services/device.h"
#include "progress/quests/gestion_quetes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace semailles::app {
namespace {

using platform::MissingState;

// Returns the message of the MissingState that looking up T throws, or an empty string when the
// lookup succeeds. Another kind of exception is not caught and fails the test that called it.
template <class T> std::string lookupFault(platform::Engine& engine) {
    try {
        engine.state<T>();
    } catch (const MissingState& e) {
        return e.what();
    }
    return {};
}

// The driver starts here without wireGame(), so the lookups meet an engine to which the game has
// provided nothing.
TEST(WiredParts, APartLookedUpBeforeTheWiringMadeItIsNamed) {
    platform::HeadlessDriver driver;
    auto& e = driver.engine();
    // The message carries the fully qualified type name, so moving or renaming one of these types
    // changes the text expected here.
    EXPECT_EQ(lookupFault<frontend::ZonesResource>(e),
              "semailles::frontend::ZonesResource was never made: the wiring provides it");
    EXPECT_EQ(lookupFault<progress::QuetesResource>(e),
              "semailles::progress::QuetesResource was never made: the wiring provides it");
    EXPECT_EQ(lookupFault<frontend::LangResources>(e),
              "semailles::frontend::LangResources was never made: the wiring provides it");
    EXPECT_EQ(lookupFault<frontend::MapServices>(e),
              "semailles::frontend::MapServices was never made: the wiring provides it");
    EXPECT_EQ(lookupFault<frontend::IdsClassements>(e),
              "semailles::frontend::IdsClassements was never made: the wiring provides it");
    // Once provided, the lookups find that very part; a value that starts empty is made on first use.
    auto& zones = e.provide<frontend::ZonesResource>();
    // Addresses are compared, not contents: a second provide() must hand back the existing object,
    // or references taken earlier would point at a part the engine no longer uses.
    EXPECT_EQ(&e.state<frontend::ZonesResource>(), &zones);
    EXPECT_EQ(&e.provide<frontend::ZonesResource>(), &zones);
    // Nothing provided MatchHooks, so the empty result shows that this lookup made the value
    // itself.
    EXPECT_EQ(lookupFault<match::MatchHooks>(e), "");
}

TEST(WiredParts, EveryPartLeftUnwiredIsNamedAtStart) {
    platform::HeadlessDriver driver;
    auto& e = driver.engine();
    wireGame(e, SEMAILLES_SOURCE_ASSETS, Device::recording());
    // These are references into the engine's own state, so a reset through them is what
    // requireWiredParts() sees.
    auto& hooks = e.state<match::MatchHooks>();
    auto& device = e.state<platform::DeviceServices>();
    auto& map = e.state<frontend::MapServices>();
    struct Case {
        const char* part;
        std::function<void()> unwire;
    };
    const Case cases[] = {
        {"MatchHooks::quests", [&] { hooks.quests.reset(); }},
        {"MatchHooks::achievements", [&] { hooks.achievements.reset(); }},
        {"MatchHooks::leaderboards", [&] { hooks.leaderboards.reset(); }},
        {"MatchHooks::profile", [&] { hooks.profile.reset(); }},
        {"MatchHooks::statistics", [&] { hooks.statistics.reset(); }},
        {"MatchHooks::sounds", [&] { hooks.sounds.reset(); }},
        {"MatchHooks::scenes", [&] { hooks.scenes.reset(); }},
        {"MatchHooks::screen", [&] { hooks.screen.reset(); }},
        {"MatchHooks::archive", [&] { hooks.archive.reset(); }},
        {"DeviceServices::webPages", [&] { device.webPages.reset(); }},
        {"DeviceServices::popup", [&] { device.popup.reset(); }},
        {"DeviceServices::vibration", [&] { device.vibration.reset(); }},
        {"MapServices::backend", [&] { map.backend.reset(); }},
        {"MapServices::alertes", [&] { map.alertes.reset(); }},
        {"MapServices::salle", [&] { map.salle.reset(); }},
    };
    // make_tuple copies the three structs by value. The copy must be taken before the first case
    // runs, while every part is still in place.
    const auto wired = std::make_tuple(hooks, device, map);
    for (const Case& c : cases) {
        c.unwire();
        // Stays empty if nothing is thrown, so a part that goes unnoticed fails the comparison
        // below, which prints its expected name.
        std::string message;
        try {
            requireWiredParts(e);
        } catch (const MissingState& fault) {
            message = fault.what();
        }
        EXPECT_EQ(message, std::string(c.part) + " was never wired");
        // Assigning through tie() refills the engine's own structs in place. Without it the next
        // case would run with two parts missing, and the message could name the earlier one.
        std::tie(hooks, device, map) = wired;
    }
    // With the last case restored, the full wiring must pass, which also shows that the faults
    // above came from the resets alone.
    EXPECT_NO_THROW(requireWiredParts(e));
}

} // namespace
} // namespace semailles::app
