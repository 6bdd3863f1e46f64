#include "app/game/online_wiring.h"

#include "match/kinds/en_ligne_salle.h"

namespace semailles::app {

void wireOnline(platform::Engine& engine) {
    match::ajouterMatchEnLigne(engine);
}

} // namespace semailles::app
