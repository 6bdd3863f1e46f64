/*
 * Holds the story's bosses in one constant table and hands out references or pointers into it.
 * Callers reach a boss by name through an accessor or by plan through bossDuPlan; both give the
 * same entry, which lives as long as the program.
 */
#include "match/kinds/boss.h"

#include "progress/settings_keys.h"

#include <array>

namespace semailles::match {

namespace keys = progress::keys;
using board::Mode;
using board::Plan;

namespace {

// The accessors below pick entries by position, so reordering the rows would make them return the
// wrong boss.
const std::array<Boss, 4> kBoss{{
    {Plan::General, "Kibozo", Mode::Avion, "PartieGeneral", Strategie::General, keys::give250, 250,
     keys::isDeuxiemeDefiActive, Classement::Kibozo, &Achievements::victoireFaceAuGeneral,
     "HistoireLoukouza", ""},
    {Plan::Griot, "Loukouza", Mode::NdiriNaMo, "PartieGriot", Strategie::Griot, keys::give500, 500,
     keys::isTroisiemeDefiActive, Classement::Loukouza, &Achievements::victoireFaceAloukouza,
     "HistoireMakoko", "game.echange.griot"},
    {Plan::Marchand, "Makoko", Mode::Avion, "PartieMarchand", Strategie::Makoko, keys::give750, 750,
     keys::isQuatriemeDefiActive, Classement::Makoko, &Achievements::victoireFaceAMakoko, "HistoireVeyzo",
     ""},
    {Plan::BigBoss, "Veyzo", Mode::NdiriNaMo, "PartieBigBoss", Strategie::Makoko, keys::give1000, 1000,
     keys::isFinModeHistoire, Classement::Veyzo, &Achievements::victoireFaceAVeyzo, "HistoireFin",
     "game.echange.bigboss"},
}};

} // namespace

const Boss& bossGeneral() {
    return kBoss[0];
}
const Boss& bossGriot() {
    return kBoss[1];
}
const Boss& bossMarchand() {
    return kBoss[2];
}
const Boss& bossBigBoss() {
    return kBoss[3];
}

// Each plan stands in one row, so the first match is the only one; callers must check for nullptr.
const Boss* bossDuPlan(Plan plan) {
    for (const Boss& boss : kBoss)
        if (boss.plan == plan) return &boss;
    return nullptr;
}

} // namespace semailles::match
