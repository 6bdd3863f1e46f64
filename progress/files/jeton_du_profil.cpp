/*
 * Gives a backend client callbacks that fetch its two tokens from the saved files, so a token
 * saved later is picked up without signing the client again. Nothing is read when they are
 * installed, and what they capture by reference must outlive their use.
 */
#include "progress/files/jeton_du_profil.h"

#include "online/credential.h"
#include "platform/games/backend_games_service.h"

namespace semailles::progress {

std::string jetonDuProfil(UtilsSauvegarde& sauvegarde) {
    auto joueur = sauvegarde.ReadJoueur(UtilsSauvegarde::cheminsauvegardeprofil);
    if (!joueur || !online::isCredential(joueur->mdp)) return {};
    return joueur->mdp;
}

void signerAvecLeProfil(online::BackendClient& client, UtilsSauvegarde& sauvegarde) {
    client.setJetonSource([&sauvegarde] { return jetonDuProfil(sauvegarde); });
    client.setJetonJeuxSource([&sauvegarde] {
        return sauvegarde.Read(platform::BackendGamesService::kTokenFile).value_or(std::string());
    });
}

void signerAvecLeProfil(online::BackendClient& client, platform::PrivateFiles& files, platform::Log& log,
                        const platform::Clock& clock) {
    client.setJetonSource([&files, &log, &clock] {
        // Built afresh on each call, so that the callback depends only on the services and not on
        // some component's UtilsSauvegarde.
        UtilsSauvegarde sauvegarde(files, log, clock);
        return jetonDuProfil(sauvegarde);
    });
    client.setJetonJeuxSource(
        [&files] { return files.read(platform::BackendGamesService::kTokenFile).value_or(std::string()); });
}

} // namespace semailles::progress
