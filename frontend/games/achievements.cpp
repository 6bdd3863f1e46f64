/*
 * Reports achievements to the games service at full progress. Those tied to a single event go
 * through reportOnce, which keeps a flag in the settings so that later calls are ignored. Those
 * tied to a number of victories go through report, which keeps no flag and depends on the count
 * passed in.
 */
#include "frontend/games/achievements.h"

#include "progress/settings_keys.h"

namespace semailles::frontend {

namespace keys = progress::keys;

Achievements::Achievements(platform::GamesService& games, platform::SettingsStore& settings, GamesIds ids)
    : games_(games), settings_(settings), ids_(std::move(ids)) {}

void Achievements::report(const std::string& id) {
    games_.activate();
    games_.reportProgress(id, 100, nullptr);
}

void Achievements::reportOnce(const std::string& id, std::string_view flag) {
    if (settings_.hasKey(flag)) return;
    games_.activate();
    // Stored whatever the answer: a failed report is not tried again.
    games_.reportProgress(id, 100, [&settings = settings_, flag = std::string(flag)](bool) {
        settings.setString(flag, "true");
    });
}

void Achievements::deblocageTutoriel() {
    reportOnce(ids_.idSuccesTutoriel, keys::deblocageTuto);
}

void Achievements::premierePartieGagnee(int nbVictoire) {
    games_.activate();
    if (nbVictoire == 1) report(ids_.idSuccesPremiereVictoire);
}

// Compares for equality, so it has to be called at every victory: a count going from 9 to 11 would
// miss the tenth, and repeating 10 reports it again.
void Achievements::niveauJoueur(int nbVictoire) {
    games_.activate();
    if (nbVictoire == 10) report(ids_.idSucces10Victoires);
    if (nbVictoire == 20) report(ids_.idSucces20Victoires);
    if (nbVictoire == 50) report(ids_.idSucces50Victoires);
}

void Achievements::victoireFaceAuGeneral() {
    reportOnce(ids_.idSuccesGeneral, keys::fabuleuxStratege);
}
void Achievements::victoireFaceAloukouza() {
    reportOnce(ids_.idSuccesLoukouza, keys::Badass);
}
void Achievements::victoireFaceAMakoko() {
    reportOnce(ids_.idSuccesMakoko, keys::TheTimeKeeper);
}
void Achievements::victoireFaceAVeyzo() {
    reportOnce(ids_.idSuccesVeyzo, keys::AheroIsBorn);
}

void Achievements::bestOfTheBest() {
    // Does nothing until the settings hold the isFinModeHistoire key, so it can be called before
    // then without using up the flag.
    if (settings_.hasKey(keys::isFinModeHistoire)) reportOnce(ids_.idSuccesFinHistoire, keys::BestOfTheBest);
}

void Achievements::letsconquerTheWorld() {
    reportOnce(ids_.idSuccesConquete, keys::letsconquerTheWorld);
}
void Achievements::firstDefenseZone() {
    reportOnce(ids_.idSuccesPremiereDefense, keys::firstDefenseZone);
}
void Achievements::trackerTips() {
    reportOnce(ids_.idSuccesAstuces, keys::trackerTips);
}
void Achievements::firstGameAvecAmi() {
    reportOnce(ids_.idSuccesPartieAmi, keys::firstGameAvecAmi);
}
void Achievements::firstGameEnLigne() {
    reportOnce(ids_.idSuccesPartieEnLigne, keys::firstGameEnLigne);
}

} // namespace semailles::frontend
