/*
 * Turns the shared match configuration into an online map match while isCleAttaqueExiste is set,
 * and leaves it as it is otherwise.
 */
#include "match/config/attaque_reseau.h"

#include "match/config/match_config.h"
#include "match/seams/online_match.h"
#include "platform/engine/engine.h"
#include "progress/settings_keys.h"

namespace semailles::match {

void appliquerAttaqueEnReseau(platform::Engine& engine) {
    if (!engine.state<OnlineState>().isCleAttaqueExiste) return;
    auto& config = engine.state<MatchConfig>();
    config.isOnline = config.isRandom = config.isModeMap = true;
    config.isSinglePlayer = false;
    // Any stored text other than "Avion", an empty one included, gives NdiriNaMo.
    config.modeChoisi = engine.settings().getString(progress::keys::modeNotification) == "Avion"
                            ? board::Mode::Avion
                            : board::Mode::NdiriNaMo;
}

} // namespace semailles::match
