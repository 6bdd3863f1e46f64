#include "app/game/map_wiring.h"

#include "frontend/map/map_seams.h"
#include "frontend/map/zones.h"
#include "online/backend_client.h"
#include "platform/engine/engine.h"

#include <fstream>
#include <sstream>

namespace semailles::app {

void wireMap(platform::Engine& engine, const std::filesystem::path& assets) {
    engine.state<frontend::ZonesResource>().lire = [file = assets /
                                                           "zones.json"]() -> std::optional<std::string> {
        std::ifstream in(file, std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };
    engine.state<frontend::MapServices>().backend = std::make_shared<online::BackendClient>(engine.http());
}

} // namespace semailles::app
