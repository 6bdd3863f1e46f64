#pragma once

#include "progress/files/utils_sauvegarde.h"
#include "progress/quests/gestion_quetes.h"
#include "progress/quests/validation_quete.h"

namespace semailles::platform {
class Engine;
}

namespace semailles::progress {

// The quests over the engine's services and its "quetes" resource.
struct QuetesDuMoteur {
    explicit QuetesDuMoteur(platform::Engine& engine);

    UtilsSauvegarde sauvegarde;
    GestionQuetes gestion;
    ValidationQuete validation;
};

} // namespace semailles::progress
