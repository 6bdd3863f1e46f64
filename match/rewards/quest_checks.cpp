/*
 * Turns match events into quest validations. Each verification function pairs quest ids with a
 * condition, sometimes simply true, and hands them to validerSiTenue, which finds the slot and
 * calls the quests hook. Nothing is remembered between calls: the slots are read from the settings
 * at the moment of the check. In the calls here the validation number is the quest id plus one.
 */
#include "match/rewards/quest_checks.h"

#include "match/config/match_config.h"
#include "match/seams/match_hooks.h"
#include "platform/engine/engine.h"
#include "progress/settings_keys.h"

namespace semailles::match {

namespace keys = progress::keys;
using board::Mode;
using board::Plan;

std::optional<int> slotDeQuete(platform::Engine& engine, int idQuete) {
    const std::string_view slots[] = {keys::idQuete1, keys::idQuete2, keys::idQuete3};
    // Slots count from 1 for the caller: a match in idQuete2, at i = 1, returns 2. With the same
    // id in two slots the lower one wins.
    for (int i = 0; i < 3; ++i)
        if (engine.settings().getInt(slots[i]) == idQuete) return i + 1;
    return std::nullopt;
}

void validerSiTenue(platform::Engine& engine, int idQuete, bool condition, int validation, int amount) {
    auto quests = engine.state<MatchHooks>().quests;
    if (!quests || !condition) return;
    if (auto slot = slotDeQuete(engine, idQuete)) quests->valider(validation, *slot, amount);
}

void verificationCapture(platform::Engine& engine, int nbTour) {
    validerSiTenue(engine, 19, engine.settings().hasKey(keys::quete20ok), 20);
    // Equality, not a minimum: a call with nbTour 9 or 11 does not count.
    validerSiTenue(engine, 20, nbTour == 10, 21);
}

void verificationHorsLigne(platform::Engine& engine) {
    const auto& config = engine.state<MatchConfig>();
    const int niveau = engine.settings().getInt(keys::niveauIa);
    validerSiTenue(engine, 8, niveau == 4, 9);
    validerSiTenue(engine, 9, niveau == 5, 10);
    validerSiTenue(engine, 10, config.planChoisi == Plan::P28, 11);
    validerSiTenue(engine, 11, config.modeChoisi == Mode::Avion, 12);
    validerSiTenue(engine, 12, config.modeChoisi == Mode::NdiriNaMo, 13);
}

void verificationCarte(platform::Engine& engine) {
    validerSiTenue(engine, 16, true, 17);
    validerSiTenue(engine, 17, true, 18);
    validerSiTenue(engine, 18, true, 19);
}

void verificationDeuxJoueurs(platform::Engine& engine) { validerSiTenue(engine, 25, true, 26); }

void verificationEnLigne(platform::Engine& engine) {
    const auto& config = engine.state<MatchConfig>();
    validerSiTenue(engine, 2, config.planChoisi == Plan::Base, 3);
    validerSiTenue(engine, 4, !config.isRandom(), 5);
    validerSiTenue(engine, 5, config.planChoisi == Plan::P28, 6);
    validerSiTenue(engine, 7, config.modeChoisi == Mode::NdiriNaMo, 8);
}

void verificationParite(platform::Engine& engine, int nbPion) {
    // The two tests exclude each other: 7 seeds can validate quest 13, 8 seeds quest 14, and 0
    // counts as even.
    validerSiTenue(engine, 13, nbPion % 2 != 0, 14);
    validerSiTenue(engine, 14, nbPion % 2 == 0, 15);
}

} // namespace semailles::match
