/*
 * Wires the quest services to one engine: each later member uses the one before, so the struct's
 * declaration order must stay.
 */
#include "progress/quests/quetes_du_moteur.h"

#include "platform/engine/engine.h"

namespace semailles::progress {

QuetesDuMoteur::QuetesDuMoteur(platform::Engine& engine)
    : sauvegarde(engine.files(), engine.log(), engine.clock()),
      gestion(engine.settings(), sauvegarde, engine.clock(), engine.log(),
              engine.state<QuetesResource>().lire),
      validation(engine.settings(), gestion) {}

} // namespace semailles::progress
