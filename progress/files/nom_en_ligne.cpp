/*
 * Picks the player's online name from the settings first, and reads the profile file only when
 * that name is empty.
 */
#include "progress/files/nom_en_ligne.h"

#include "progress/settings_keys.h"

namespace semailles::progress {

std::string nomEnLigne(const platform::SettingsStore& settings, UtilsSauvegarde& sauvegarde) {
    std::string nom = settings.getString(keys::pseudoJoueurFromGoogle);
    if (!nom.empty()) return nom;
    auto joueur = sauvegarde.ReadJoueur(UtilsSauvegarde::cheminsauvegardeprofil);
    return joueur ? joueur->pseudo : std::string();
}

} // namespace semailles::progress
