#pragma once

#include "online/joueur.h"
#include "platform/services/clock.h"
#include "platform/services/log.h"
#include "platform/services/private_files.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace semailles::progress {

// The player's two encrypted files in the private data folder: the profile and the quest list. Every
// write replaces the whole file at once. A file that exists but does not decode is logged, kept aside
// under another name and read as absent, so nothing the player had is lost and nothing crashes.
class UtilsSauvegarde {
  public:
    static constexpr std::string_view cheminsauvegardeprofil = "infoprofil.json";
    static constexpr std::string_view cheminSauvegardeQuetes = "quetes.json";

    UtilsSauvegarde(platform::PrivateFiles& files, platform::Log& log, const platform::Clock& clock)
        : files_(files), log_(log), clock_(clock) {}

    // Writes the text (already encrypted) as the file's whole content plus one line break.
    bool createAndSaveJoueur(std::string_view stringJoueur, std::string_view pathFichier);
    bool save(std::string_view stringFichier, std::string_view pathFichier);
    std::optional<std::string> Read(std::string_view pathFichier) const;

    // The decrypted JSON text of the file when it decodes and `lisible` accepts it; nullopt when it is
    // absent or damaged (a damaged file is then kept aside).
    std::optional<std::string> lireEnClair(std::string_view pathFichier,
                                           const std::function<bool(std::string_view)>& lisible);
    // Encrypts the JSON text and writes it.
    bool ecrireEnClair(std::string_view json, std::string_view pathFichier);

    std::optional<online::Joueur> ReadJoueur(std::string_view nomFichier);
    bool ecrireJoueur(const online::Joueur& joueur);
    bool profilExiste() const { return files_.exists(cheminsauvegardeprofil); }

  private:
    void mettreDeCote(std::string_view pathFichier, const std::string& contenu, std::string_view pourquoi);

    platform::PrivateFiles& files_;
    platform::Log& log_;
    const platform::Clock& clock_;
};

} // namespace semailles::progress
