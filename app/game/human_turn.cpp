#include "app/game/human_turn.h"

#include "match/side_registry.h"
#include "match/traitements_state.h"
#include "match/un_trou.h"
#include "platform/engine/engine.h"

namespace semailles::app {

bool humanMayTouch(platform::Engine& engine) {
    auto& humain = engine.state<match::Humain>();
    return humain.jeJoue && humain.listeTrouVide && humain.listeTrouVide->activeInHierarchy() &&
           engine.state<match::TrouTouche>().GoTrouDetecteApresClick == nullptr &&
           engine.state<match::TrouTouche>().nomTrouDetecteApresClickPion.empty();
}

} // namespace semailles::app
