/*
 * Moves encrypted texts between memory and the private files. Writing encrypts the JSON and passes
 * it to one save routine, which refuses empty text. Reading decrypts the content and lets a check
 * supplied by the caller judge the clear text; content that fails either test goes to
 * mettreDeCote() before the caller gets nullopt. Failed writes and damaged files are logged here,
 * so callers only have to handle the result.
 */
#include "progress/files/utils_sauvegarde.h"

#include "progress/files/save_cipher.h"

#include <cstdio>

namespace semailles::progress {

bool UtilsSauvegarde::createAndSaveJoueur(std::string_view stringJoueur, std::string_view pathFichier) {
    return save(stringJoueur, pathFichier);
}

bool UtilsSauvegarde::save(std::string_view stringFichier, std::string_view pathFichier) {
    // Even an empty record encrypts to a block: no text means the cipher failed.
    if (stringFichier.empty()) {
        log_.error("nothing to write to " + std::string(pathFichier) + "; its previous content is kept");
        return false;
    }
    std::string content(stringFichier);
    // The line break does no harm on the way back, since decoding ignores whitespace.
    content += '\n';
    if (files_.write(pathFichier, content)) return true;
    log_.error("could not write " + std::string(pathFichier) + "; its previous content is kept");
    return false;
}

std::optional<std::string> UtilsSauvegarde::Read(std::string_view pathFichier) const {
    return files_.read(pathFichier);
}

std::optional<std::string>
UtilsSauvegarde::lireEnClair(std::string_view pathFichier,
                             const std::function<bool(std::string_view)>& lisible) {
    auto content = Read(pathFichier);
    // An absent file is an ordinary case, such as a first start, and is not logged.
    if (!content) return std::nullopt;
    auto clear = DecryptString(*content);
    if (!clear) {
        mettreDeCote(pathFichier, *content, "is not an encrypted text this game wrote");
        return std::nullopt;
    }
    if (!lisible(*clear)) {
        mettreDeCote(pathFichier, *content, "does not hold what the game expects");
        return std::nullopt;
    }
    return clear;
}

bool UtilsSauvegarde::ecrireEnClair(std::string_view json, std::string_view pathFichier) {
    return save(EncryptString(json), pathFichier);
}

std::optional<online::Joueur> UtilsSauvegarde::ReadJoueur(std::string_view nomFichier) {
    // The JSON is parsed twice: first as the acceptance test, so that a text which is no profile
    // is put aside like any damaged file, then for its value.
    auto clear = lireEnClair(nomFichier,
                             [](std::string_view text) { return online::joueurFromJson(text).has_value(); });
    if (!clear) return std::nullopt;
    return online::joueurFromJson(*clear);
}

bool UtilsSauvegarde::ecrireJoueur(const online::Joueur& joueur) {
    return createAndSaveJoueur(EncryptString(online::toJson(joueur)), cheminsauvegardeprofil);
}

// The damaged file moves to "<name>.damaged-<date>-<time>[-n]"; only once the copy is safely written is the
// original removed, so that the next write cannot replace the only copy.
void UtilsSauvegarde::mettreDeCote(std::string_view pathFichier, const std::string& contenu,
                                   std::string_view pourquoi) {
    const auto now = clock_.localNow();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.date.year, now.date.month,
                  now.date.day, now.hour, now.minute, now.second);
    const std::string base = std::string(pathFichier) + ".damaged-" + stamp;
    std::string aside = base;
    // Two damaged copies within the same second need different names. The plain name counts as the
    // first, so the next ones end in "-2" and "-3".
    for (int n = 2; files_.exists(aside); ++n)
        aside = base + "-" + std::to_string(n);
    const std::string file(pathFichier);
    // The content goes out as it was read, still encrypted, and without the line break that save()
    // would add.
    if (!files_.write(aside, contenu)) {
        log_.error(file + " " + std::string(pourquoi) +
                   " and could not be copied aside: it is left as it is");
        return;
    }
    files_.remove(pathFichier);
    log_.error(file + " " + std::string(pourquoi) + "; it was kept as " + aside +
               " and the game goes on without it");
}

} // namespace semailles::progress
