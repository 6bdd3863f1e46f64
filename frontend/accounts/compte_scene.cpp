/*
 * Lays out the account screen when the scene registry builds it: a login panel, an
 * account-creation panel that starts hidden, and a country picker. One root carries two
 * components, GestionJoueur and GestionForm. The builder creates the widgets, stores their
 * addresses in both components, and wires the buttons to closures that call them. The scene to go
 * back to travels through the engine's RetourDuCompte state: ouvrirCompte writes it before
 * loading, and the builder reads it once.
 */
#include "frontend/accounts/compte_scene.h"

#include "frontend/accounts/gestion_form.h"
#include "frontend/accounts/gestion_joueur.h"
#include "frontend/lang/lang.h"
#include "frontend/menus/scene_names.h"
#include "frontend/menus/sound_buttons.h"
#include "frontend/scenes/scene_loading.h"
#include "frontend/widgets/return_on_back.h"
#include "frontend/widgets/screen_parts.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui/input_field.h"

#include <cctype>
#include <string_view>
#include "platform/engine/ui/text.h"

namespace semailles::frontend {

using namespace platform;

namespace {

// The countries of the picker, by the name the account keeps.
constexpr const char* kPays[] = {"Senegal", "Mali",   "Cote d'Ivoire", "Cameroun",    "Congo",      "Gabon",
                                 "Benin",   "Togo",   "Burkina Faso",  "Niger",       "Guinee",     "Ghana",
                                 "Maroc",   "France", "Belgique",      "Suisse",      "Canada",     "Espagne",
                                 "Mexique", "Japon",  "Russie",        "Royaume-Uni", "Etats-Unis", "Bresil"};

// A field that says what it wants until something is typed.
GameObject& field(GameObject& parent, const std::string& name, Vec3 at, ContentType type, int limit,
                  std::string_view placeholderKey) {
    // The input sits on the same object as its picture, so callers keep one pointer for both. The
    // placeholder is looked up here, at build time: the field holds the translated text and not
    // the key.
    auto& object = picture(parent, name, "ui/field", at, {420, 56});
    auto& input = object.addComponent<InputField>();
    input.contentType = type;
    input.characterLimit = limit;
    input.placeholder = Lang::Get(parent.engine(), placeholderKey);
    return object;
}

// Shared by the login and creation forms, so that a name or password field asks the same thing in
// both.
constexpr std::string_view kNomAttendu = "game.jeux.connexion.placeholder";
constexpr std::string_view kMotDePasseAttendu = "game.compte.login.placeholder";

// Starts empty, to be filled once there is something to tell. The ink colour is set on the Text
// component, since this label call passes none.
GameObject& message(GameObject& parent, const std::string& name, Vec3 at) {
    auto& object = label(parent, name, "", at, 22, {760, 60});
    object.getComponent<Text>()->color = kInk;
    return object;
}

} // namespace

// Keeps letters and digits, lowercased, and drops spaces, hyphens and apostrophes: "Cote d'Ivoire"
// gives "game.pays.cotedivoire". An empty name gives the bare prefix "game.pays.". A country added
// to kPays needs a text under the key this produces.
std::string nomDuPays(std::string_view pays) {
    std::string cle = "game.pays.";
    // The casts to unsigned char are needed: isalnum and tolower are undefined for the negative
    // values a plain char can take on a non-ASCII byte.
    for (char c : pays)
        if (std::isalnum(static_cast<unsigned char>(c))) cle += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return cle;
}

void registerCompteScene(Engine& engine) {
    engine.registry().add(kSceneCompte, [](Scene& scene) {
        auto& root = screenRoot(scene, "_GM");
        // Without a recorded opener the screen goes back to kSceneNiveau. The name is copied into
        // a string of its own, because the closures below outlive this function and the state may
        // change meanwhile.
        const std::string& retour = root.engine().state<RetourDuCompte>().scene;
        const std::string precedente = retour.empty() ? std::string(kSceneNiveau) : retour;
        root.addComponent<ReturnOnBack>(precedente);
        auto& joueur = root.addComponent<GestionJoueur>();
        auto& form = root.addComponent<GestionForm>();
        // The closures capture these raw pointers by value, not the local references. The
        // components and the buttons hang under the same root.
        GestionJoueur* j = &joueur;
        GestionForm* f = &form;
        Engine* e = &root.engine();
        form.joueur = j;

        auto& login = picture(root, "InputFieldLogIn", "ui/panel", {0, 10, 0}, {900, 560});
        keyedLabel(login, "TitreLogin", "game.compte.login.titre", {0, -230, 0}, 34, {800, 50}, kInk);
        keyedLabel(login, "MessageLogin", "game.compte.login.message", {0, -175, 0}, 22, {800, 40}, kInk);
        joueur.textPseudo = &field(login, "TextPseudo", {0, -100, 0}, ContentType::Standard, 64, kNomAttendu);
        joueur.textPassword = &field(login, "TextPassword", {0, -30, 0}, ContentType::Password, 128, kMotDePasseAttendu);
        joueur.buttonConnect = &keyedButton(login, "ButtonConnect", "game.compte.login.messageConnexion",
                                            {0, 50, 0}, {320, 64}, [j] { j->connecterJoueur(); });
        joueur.message = &message(login, "TextResultat", {0, 115, 0});
        keyedLabel(login, "NouveauMessage", "game.compte.new.message", {-150, 200, 0}, 22, {400, 40}, kInk);
        joueur.buttonNewCompte =
            &keyedButton(login, "ButtonNewCompte", "game.compte.nouveau.compte", {180, 200, 0}, {340, 60},
                         [f] { f->afficherFormNouveauCompte(); });

        auto& creation = picture(root, "InputFieldCreationCompte", "ui/panel", {0, 10, 0}, {900, 620});
        joueur.titre =
            &keyedLabel(creation, "Titre", "game.compte.nouveau.compte", {0, -265, 0}, 34, {800, 50}, kInk);
        joueur.infoTitre =
            &keyedLabel(creation, "InfoTitre", "game.compte.nouveau.info", {0, -210, 0}, 20, {820, 56}, kInk);
        joueur.pseudoDejaPris = &keyedLabel(creation, "PseudoDejaPris", "game.compte.pseudopris",
                                            {0, -235, 0}, 24, {820, 56}, kInk);
        // Its strip overlaps the title and the information line (y -235 against -265 and -210), so
        // it stays hidden until there is a clash to report.
        joueur.pseudoDejaPris->setActive(false);
        joueur.pseudoNewAccountText =
            &field(creation, "PseudoNewAccountText", {0, -140, 0}, ContentType::Standard, 64, kNomAttendu);
        joueur.passwordText =
            &field(creation, "PasswordText", {0, -75, 0}, ContentType::Password, 128, kMotDePasseAttendu);
        joueur.emailText =
            &field(creation, "EmailText", {0, -10, 0}, ContentType::Standard, 254, "game.compte.email.placeholder");
        keyedButton(creation, "ButtonPays", "game.compte.nouveau.pays", {-110, 60, 0}, {200, 56},
                    [f] { f->afficherPanelPays(); });
        joueur.textConuntry = &message(creation, "TextConuntry", {130, 60, 0});
        // The helper makes messages 760 wide; this one shares its row with the country button and
        // is narrowed to 260.
        joueur.textConuntry->transform.size = {260, 56};
        joueur.buttonSubmit = &keyedButton(creation, "ButtonSubmit", "game.submit", {-150, 140, 0}, {260, 60},
                                           [j] { j->getInfoFormEtCreerJoueur(); });
        joueur.backToLogin = &keyedButton(creation, "BackToLogin", "game.compte.nouveau.backtologin",
                                          {150, 140, 0}, {300, 60}, [f] { f->afficherLogin(); });
        joueur.messageCreation = &message(creation, "TextResultatCreation", {0, 220, 0});
        // The login panel is the one shown first; this one waits for ButtonNewCompte.
        creation.setActive(false);

        auto& pays = modalPanel(root, "PanelPays", {1000, 560});
        // Four columns, filled row by row: the column is i % 4 and the row is the integer quotient
        // i / 4. "Gabon", i = 5, falls in column 1, row 1, at x = -120, y = -150; the last of the
        // 24, i = 23, lands at x = 360, y = 150.
        for (std::size_t i = 0; i < std::size(kPays); ++i) {
            float x = -360.0f + 240.0f * static_cast<float>(i % 4);
            float y = -225.0f + 75.0f * static_cast<float>(i / 4);
            // Each closure owns its copy of the untranslated name. The button shows the
            // translation, but the selection receives the name from kPays, which does not depend
            // on the player's language.
            std::string nom = kPays[i];
            button(pays, nom, Lang::Get(root.engine(), nomDuPays(nom)), {x, y, 0}, {220, 60},
                   [j, nom] { j->setPaysSelectionne(nom); });
        }
        joueur.panelPays = &pays;

        // Both components point at the same inputs and picker, so what is typed in the login
        // fields is seen by either of them.
        form.textPseudo = joueur.textPseudo;
        form.textPassword = joueur.textPassword;
        form.inputFieldLogIn = &login;
        form.inputFieldCreationCompte = &creation;
        form.panelPays = &pays;

        // Leads to the same scene as the ReturnOnBack component above; the two must stay in step.
        joueur.boutonRetour = &keyedButton(root, "BoutonRetour", "game.back", {-470, 320, 0}, {240, 60},
                                           [e, precedente] { loadScene(*e, precedente); });
        joueur.chargement = &picture(root, "Chargement", "ui/loading", {0, 250, 0}, {80, 80});
        joueur.chargement->setActive(false);
        addSoundButtons(root, kSceneCompte, 520, 320);
    });
}

// The state is written before the load because the builder reads it while laying out the screen.
// Nothing here clears it afterwards, so loading the scene by another path finds the last value
// again.
void ouvrirCompte(Engine& engine, const std::string& retour) {
    engine.state<RetourDuCompte>().scene = retour;
    loadScene(engine, kSceneCompte);
}

} // namespace semailles::frontend
