/*
 * Finds the secret that goes with a user id by trying the player's identities in a fixed order. A
 * name that matches but has no secret does not end the search at the first two steps; the next
 * identity is tried. The callback form runs the same search at each call, so it sees a credential
 * saved since the last one.
 */
#include "app/game/rooms_proof.h"

#include "platform/games/backend_games_service.h"
#include "progress/files/jeton_du_profil.h"
#include "progress/files/utils_sauvegarde.h"
#include "progress/settings_keys.h"

namespace semailles::app {

namespace keys = progress::keys;

std::string roomsProof(const std::string& userId, const platform::SettingsStore& settings,
                       platform::PrivateFiles& files, platform::Log& log, const platform::Clock& clock) {
    // Without this, an empty id could match an identity stored as empty.
    if (userId.empty()) return {};
    // The profile's credential before the games token: when the games name is also the name of an
    // account made with a password, only that account's credential proves it.
    progress::UtilsSauvegarde sauvegarde(files, log, clock);
    auto joueur = sauvegarde.ReadJoueur(progress::UtilsSauvegarde::cheminsauvegardeprofil);
    // If the profile's name matches but its credential is empty, the games name is still tried,
    // and its token is returned if that name matches too.
    if (joueur && joueur->pseudo == userId)
        if (std::string jeton = progress::jetonDuProfil(sauvegarde); !jeton.empty()) return jeton;
    if (settings.getString(keys::pseudoJoueurFromGoogle) == userId)
        if (auto token = files.read(platform::BackendGamesService::kTokenFile); token && !token->empty())
            return *token;
    if (settings.getString(keys::idOneSignalJoueur) == userId)
        return settings.getString(keys::pushTokenOneSignalJoueur);
    return {};
}

std::function<std::string(const std::string&)> roomsProofSource(const platform::SettingsStore& settings,
                                                                platform::PrivateFiles& files,
                                                                platform::Log& log,
                                                                const platform::Clock& clock) {
    // Captured by reference: all four must outlive the returned function.
    return [&settings, &files, &log, &clock](const std::string& userId) {
        return roomsProof(userId, settings, files, log, clock);
    };
}

} // namespace semailles::app
