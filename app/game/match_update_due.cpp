#include "app/game/match_update_due.h"

#include "match/gestionnaire_partie.h"
#include "match/match_config.h"
#include "match/partie_state.h"
#include "match/traitements_partages.h"
#include "match/un_trou.h"
#include "platform/engine/engine.h"

namespace semailles::app {

using platform::kNever;
using platform::Micros;

void declareMatchUpdateDue(platform::Engine& engine) {
    // Each reads the state as its update() does and is due at once when that update would act.
    engine.setUpdateDue<match::UnTrou>([&engine](const match::UnTrou&) {
        return engine.state<match::TrouTouche>().nomTrouDetecteApresClickPion.empty() ? kNever
                                                                                      : engine.realNow();
    });
    engine.setUpdateDue<match::GestionnairePartie>([&engine](const match::GestionnairePartie&) -> Micros {
        if (engine.state<match::MatchConfig>().isOnline) return engine.realNow();
        const auto& partie = engine.state<match::PartieState>();
        const bool holeChosen = !partie.isok.empty() && !partie.partieTerminee &&
                                engine.state<match::TrouTouche>().GoTrouDetecteApresClick != nullptr;
        return holeChosen ? engine.realNow() : kNever;
    });
    // It reads only the touches of its frame.
    engine.setUpdateDue<match::TraitementsPartages>([](const match::TraitementsPartages&) { return kNever; });
}

} // namespace semailles::app
