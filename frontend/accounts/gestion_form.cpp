/*
 * Switches the account screen's panels and prepares a login from the saved profile. At start the
 * kept name becomes a placeholder, and name and credential go to GestionJoueur, which uses them
 * when an input is empty.
 */
#include "frontend/accounts/gestion_form.h"

#include "frontend/accounts/gestion_joueur.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/input_field.h"
#include "progress/files/utils_sauvegarde.h"

namespace semailles::frontend {

using namespace platform;

namespace {

// A fixed six dots, so the placeholder reveals neither the credential nor its length.
constexpr const char* kMaskedPassword = "\u2022\u2022\u2022\u2022\u2022\u2022";

void placeholder(GameObject* field, const std::string& text) {
    if (auto* input = field ? field->getComponent<InputField>() : nullptr) input->placeholder = text;
}

} // namespace

// Without a readable profile the inputs keep their own placeholders and GestionJoueur receives
// nothing.
void GestionForm::start() {
    progress::UtilsSauvegarde sauvegarde(engine().files(), engine().log(), engine().clock());
    if (!sauvegarde.profilExiste()) return;
    auto profil = sauvegarde.ReadJoueur(progress::UtilsSauvegarde::cheminsauvegardeprofil);
    if (!profil) return;
    placeholder(textPseudo, profil->pseudo);
    placeholder(textPassword, kMaskedPassword);
    if (joueur) joueur->setLoginEtMdp(profil->pseudo, profil->mdp);
}

// Hides one panel before showing the other, as they overlap.
void GestionForm::afficherFormNouveauCompte() {
    if (inputFieldLogIn) inputFieldLogIn->setActive(false);
    if (inputFieldCreationCompte) inputFieldCreationCompte->setActive(true);
}

void GestionForm::afficherLogin() {
    if (inputFieldCreationCompte) inputFieldCreationCompte->setActive(false);
    if (inputFieldLogIn) inputFieldLogIn->setActive(true);
}

void GestionForm::afficherPanelPays() {
    if (panelPays) panelPays->setActive(true);
}

} // namespace semailles::frontend
