/*
 * Brings the local profile in line with the backend account in one awaited read, followed by a
 * creation if there is no record. A found record overwrites the profile, then the push ids and the
 * score are sent on their way. Any other error ends the routine with the profile untouched.
 */
#include "frontend/accounts/synchroniser_compte.h"

#include "frontend/accounts/reponse_backend.h"
#include "online/joueur.h"
#include "progress/files/jeton_du_profil.h"
#include "progress/files/score_profil.h"

namespace semailles::frontend {

using platform::Engine;
using platform::Routine;

Routine synchroniserCompte(Engine& engine, online::BackendClient& backend, progress::UtilsSauvegarde& sauvegarde,
                           std::string pseudo) {
    ReponseBackend<online::PlayerRecord> reponse;
    backend.lirepseudobyid(pseudo, reponse.done());
    online::Answer<online::PlayerRecord> record = co_await reponse.future;
    auto& settings = engine.settings();
    if (record.ok()) {
        // The profile keeps the credential the games-service proof brought, else the one it had.
        std::string jeton = !record->jeton.empty() ? record->jeton : progress::jetonDuProfil(sauvegarde);
        // The credential is settled before this write, because the fallback is read from the very
        // profile being replaced.
        sauvegarde.ecrireJoueur(online::construireJoueur(
            settings, record->pseudo, jeton, record->adressemail, record->victoire, record->defaite,
            record->amis.value_or(""), record->score, record->meilleurscore));
        // The empty callback means that nothing waits for this update or learns its result.
        backend.majPush(pseudo, online::requests::pushFieldsOnceBothStored(settings), {});
        progress::synchroniserScoreAvecBase(sauvegarde, settings, backend);
        co_return;
    }
    // Only a definite absence leads to a creation; another failure does not show that the account
    // is missing.
    if (record.error() != online::AnswerError::NoRecord) co_return;
    // The creation's answer brings the account's credential: the device keeps it in a new profile.
    ReponseBackend<std::string> cree;
    backend.creerJoueur(pseudo, online::requests::pushFieldsOnceBothStored(settings), cree.done());
    online::Answer<std::string> reponseCreation = co_await cree.future;
    std::string jeton =
        reponseCreation.ok() ? online::readIssuedJeton(reponseCreation.value()) : std::string();
    // A failed creation and an answer without a credential both end here, so no new profile is
    // written without one.
    if (jeton.empty()) co_return;
    sauvegarde.ecrireJoueur(online::construireJoueur(settings, pseudo, jeton, "", 0, 0, "", 0, 0));
}

} // namespace semailles::frontend
