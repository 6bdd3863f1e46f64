#include "progress/files/jeton_du_profil.h"

#include "online/credential.h"

namespace semailles::progress {

std::string jetonDuProfil(UtilsSauvegarde& sauvegarde) {
    auto joueur = sauvegarde.ReadJoueur(UtilsSauvegarde::cheminsauvegardeprofil);
    if (!joueur || !online::isCredential(joueur->mdp)) return {};
    return joueur->mdp;
}

void signerAvecLeProfil(online::BackendClient& client, UtilsSauvegarde& sauvegarde) {
    client.setJetonSource([&sauvegarde] { return jetonDuProfil(sauvegarde); });
}

void signerAvecLeProfil(online::BackendClient& client, platform::PrivateFiles& files, platform::Log& log,
                        const platform::Clock& clock) {
    client.setJetonSource([&files, &log, &clock] {
        UtilsSauvegarde sauvegarde(files, log, clock);
        return jetonDuProfil(sauvegarde);
    });
}

} // namespace semailles::progress
