/*
 * Builds the friend list screen and its instruction screen once the registry asks for them. The
 * list screen's root carries GestionFriendList, for the friends and their status, and
 * GestionPartieAmi, for a game with one of them; the builders create the widgets, hand over their
 * addresses and wire the buttons to these components. A friend is known by a slot index that must
 * mean the same in the widgets, in the slot vector and in the shared friend list. The instruction
 * screen is a text under a button as large as the screen.
 */
#include "frontend/accounts/friend_scenes.h"

#include "frontend/accounts/compte_scene.h"
#include "frontend/accounts/gestion_friend_list.h"
#include "frontend/accounts/gestion_partie_ami.h"
#include "frontend/accounts/liste_amis.h"
#include "frontend/menus/scene_names.h"
#include "frontend/menus/sound_buttons.h"
#include "frontend/scenes/scene_loading.h"
#include "frontend/widgets/return_on_back.h"
#include "frontend/widgets/screen_parts.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui/input_field.h"
#include "platform/engine/ui/text.h"

namespace semailles::frontend {

using namespace platform;

namespace {

// The game with a friend: the join-or-create choice, the creation's layout and variant, the room name.
void buildPartieAmi(GameObject& root, GestionPartieAmi& partie) {
    // Captured by value in the closures, which outlive this function; the component sits on the
    // same root as the buttons.
    GestionPartieAmi* p = &partie;

    // A plain grouping object without a picture: its children are placed relative to it, and
    // hiding it hides the name field and both buttons together.
    auto& joindreOuCreer = root.createChild("PanelJoindreOuCreer");
    joindreOuCreer.transform.position = {420, 190, 0};
    auto& nomRoom = picture(joindreOuCreer, "InputNomRoom", "ui/field", {0, -40, 0}, {360, 56});
    auto& saisie = nomRoom.addComponent<InputField>();
    saisie.characterLimit = 80;
    partie.nomRoomSaisi = &nomRoom;
    keyedButton(joindreOuCreer, "ButtonPartieAmi", "game.ami.partie", {0, 25, 0}, {360, 60},
                [p] { p->activerPanelChoixJoindreOuCreer(); });
    partie.boutonInvitation = &button(joindreOuCreer, "ButtonRejoindreInvitation", "", {0, 90, 0}, {360, 56},
                                      [p] { p->rejoindreInvitation(); });
    partie.panelJoindreOuCreer = &joindreOuCreer;

    auto& choix = modalPanel(root, "PanelChoix", {700, 300});
    keyedLabel(choix, "TextChoix", "game.ami.partie", {0, -90, 0}, 28, {640, 50}, kInk);
    partie.boutonJoindre = &keyedButton(choix, "ButtonJoindre", "game.joinagame", {-160, 10, 0}, {280, 64},
                                        [p] { p->joinAFriend(); });
    partie.boutonCreer = &keyedButton(choix, "ButtonCreer", "game.createagame", {160, 10, 0}, {280, 64},
                                      [p] { p->creerPartieGestionBtn(); });
    // The back handler is told which panel it was pressed in, so this panel and the creation panel
    // below share clickPanelBack.
    GameObject* c = &choix;
    keyedButton(choix, "BoutonFermerChoix", "game.back", {0, 100, 0}, {240, 56},
                [p, c] { p->clickPanelBack(*c); });
    partie.panelChoix = &choix;

    auto& creation = modalPanel(root, "PanelModeEtStrategie", {900, 420});
    keyedLabel(creation, "TextPlanAmi", "game.plan.titre", {0, -160, 0}, 26, {840, 40}, kInk);
    // The order counts: a button's position in planButtons equals the number its closure passes to
    // ActiverPanelMode, 0 for the base layout, 1 for 118 and 2 for 28. A new layout goes in with
    // the next number at the matching place.
    partie.planButtons = {
        &keyedButton(creation, "BtnPlanBase", "game.plan.plandebase", {-240, -95, 0}, {220, 64},
                     [p] { p->ActiverPanelMode(0); }),
        &button(creation, "BtnPlan118", "118", {0, -95, 0}, {220, 64}, [p] { p->ActiverPanelMode(1); }),
        &button(creation, "BtnPlan28", "28", {240, -95, 0}, {220, 64}, [p] { p->ActiverPanelMode(2); }),
    };
    // The variant is passed as a number too, 0 for avion and 1 for ndiri. Unlike the layout
    // buttons, these two are not kept in the component.
    keyedLabel(creation, "TextModeAmi", "game.mode.titre", {0, -10, 0}, 26, {840, 40}, kInk);
    keyedButton(creation, "BtnAvion", "game.mode.avion", {-150, 55, 0}, {268, 64},
                [p] { p->ChoisirMode(0); });
    keyedButton(creation, "BtnNdiri", "game.mode.ndiri", {150, 55, 0}, {268, 64}, [p] { p->ChoisirMode(1); });
    GameObject* m = &creation;
    keyedButton(creation, "BoutonRetourMode", "game.back", {0, 150, 0}, {240, 56},
                [p, m] { p->clickPanelBack(*m); });
    partie.panelModeEtStrategie = &creation;

    // The room name and the loading picture are direct children of this panel, while the warning
    // and its two buttons are grouped in PanelInformation. The group can therefore be switched off
    // while the name and the loading picture remain.
    auto& salle = modalPanel(root, "PanelNomRoom", {760, 380});
    partie.textNomRoom = &label(salle, "TextNomRoom", "", {0, -130, 0}, 40, {700, 60});
    partie.textNomRoom->getComponent<Text>()->color = kInk;
    auto& information = salle.createChild("PanelInformation");
    keyedLabel(information, "TextAvertissement", "game.messageavertissement", {0, -40, 0}, 22, {700, 90},
               kInk);
    keyedButton(information, "ButtonStart", "game.start", {-140, 80, 0}, {240, 64},
                [p] { p->CreerPartieOnlineAvecAmie(); });
    keyedButton(information, "BoutonBackNomRoom", "game.back", {140, 80, 0}, {240, 64}, [p] { p->back(); });
    partie.panelInformation = &information;
    partie.chargement = &picture(salle, "ChargementAmi", "ui/loading", {0, 40, 0}, {90, 90});
    partie.panelNomRoom = &salle;

    // No profile: neither the list nor a game; the account screen is one tap away.
    auto& sansCompte = modalPanel(root, "PanelSansCompte", {760, 300});
    // Names this screen as the return target, so that the account screen leads back to the friends
    // and not to its default scene.
    keyedLabel(sansCompte, "TextSansCompte", "game.ami.sanscompte", {0, -70, 0}, 24, {700, 100}, kInk);
    Engine* e = &root.engine();
    keyedButton(sansCompte, "ButtonCompte", "game.compte.lien", {0, 30, 0}, {700, 64},
                [e] { ouvrirCompte(*e, kSceneListeAmis); });
    // Leaves for the map instead of closing the panel, since without a profile the screen behind
    // it has nothing to offer.
    keyedButton(sansCompte, "BoutonRetourSansCompte", "game.back", {0, 110, 0}, {240, 56},
                [e] { loadScene(*e, kSceneMap); });
    partie.panelSansCompte = &sansCompte;

    // Friend play not bought: inviting is sold in the shop.
    auto& sansAchat = modalPanel(root, "PanelSansAchat", {760, 300});
    // Unlike the panel for a missing profile, this one can simply be closed: the friend list
    // behind it still works without the purchase.
    keyedLabel(sansAchat, "TextSansAchat", "game.ami.achatrequis", {0, -70, 0}, 24, {700, 100}, kInk);
    keyedButton(sansAchat, "ButtonMagasinAmi", "game.map.magasin", {-140, 60, 0}, {240, 64},
                [e] { loadScene(*e, kSceneMagasin); });
    GameObject* a = &sansAchat;
    keyedButton(sansAchat, "BoutonRetourSansAchat", "game.back", {140, 60, 0}, {240, 64},
                [a] { a->setActive(false); });
    partie.panelSansAchat = &sansAchat;
}

// Both components are added before any widget, because the loop and the buttons below already
// store into them or capture their addresses.
void buildListeAmis(Scene& scene) {
    auto& root = screenRoot(scene, "_GM");
    root.addComponent<ReturnOnBack>(kSceneMap);
    auto& liste = root.addComponent<GestionFriendList>();
    auto& partie = root.addComponent<GestionPartieAmi>();
    GestionFriendList* l = &liste;
    GestionPartieAmi* p = &partie;
    Engine* e = &root.engine();

    auto& panel = picture(root, "PanelAmis", "ui/panel", {-150, 20, 0}, {820, 600});
    // Slot i shows entry i of the shared friend list. Rows are 50 apart and 44 high, which leaves
    // a gap of 6: slot 3 sits at y = -100.
    for (std::size_t i = 0; i < kMaxAmis; ++i) {
        // The slot's name is also the prefix of its children's names: GestionFriendList finds them
        // as slot name plus "Nom", "Salle" or "Regarder", for instance "Ami3Salle". Renaming one
        // here without changing the lookup there would silently stop its updates.
        std::string name = "Ami" + std::to_string(i);
        float y = -250.0f + 50.0f * static_cast<float>(i);
        auto& slot = picture(panel, name, "ui/button", {-110, y, 0}, {460, 44});
        label(slot, name + "Nom", "", {-100, 0, 0}, 22, {240, 40}).getComponent<Text>()->color = kInk;
        label(slot, name + "Salle", "", {40, 0, 0}, 18, {140, 40}).getComponent<Text>()->color = kInk;
        // Shown while the friend is in a room: their match, watched without playing.
        keyedButton(slot, name + "Regarder", "game.watch", {170, 0, 0}, {110, 40}, [l, i] { l->regarder(i); })
            .setActive(false);
        // The slot's buttons are its children, hidden with it when the slot holds no friend.
        // A game with this friend: the room named after them, then join or create.
        keyedButton(slot, name + "Jouer", "game.ami.jouer", {310, 0, 0}, {120, 44}, [e, p, i] {
            // The list is read at the moment of the press, not when the screen is built, because
            // it is replaced after a reply from the backend and shortened by a deletion. An index
            // past its end does nothing. The friend's name is handed over before the choice panel
            // opens, since the choice is about that friend.
            const auto& amis = e->state<GestionFriendListEtat>().listeAmi;
            if (i >= amis.size()) return;
            p->getNomAmi(amis[i]);
            p->activerPanelChoixJoindreOuCreer();
        });
        button(slot, name + "Supprimer", "X", {420, 0, 0}, {60, 44}, [l, i] { l->supprimerUnAmi(i); });
        // Pushed in loop order, which keeps the vector's index equal to the i captured by the
        // slot's buttons.
        liste.listeAmisTotale.push_back(&slot);
    }
    // The component is given the object, not its InputField, and looks the input up when it needs
    // the text.
    auto& input = picture(root, "NomAmi", "ui/field", {420, -120, 0}, {360, 56});
    input.addComponent<InputField>().characterLimit = 64;
    liste.nomAmi = &input;
    keyedButton(root, "ButtonAjouter", "game.submit", {420, -50, 0}, {240, 60}, [l] { l->AddFriend(); });
    liste.statut = &label(root, "TextStatut", "", {420, 40, 0}, 22, {380, 120});

    // Same destination as the back key set at the top of this function.
    keyedButton(root, "BoutonRetour", "game.back", {-470, 320, 0}, {240, 60},
                [e] { loadScene(*e, kSceneMap); });
    addSoundButtons(root, kSceneListeAmis, 520, 320);
    buildPartieAmi(root, partie);
}

// There is no ReturnOnBack and no back button here: the way on is igotIt, which records that the
// instructions were read and then loads the friend list.
void buildInstruction(Scene& scene) {
    auto& root = screenRoot(scene, "_GM");
    auto& instruction = root.addComponent<Instruction>();
    Instruction* i = &instruction;
    auto& panel = picture(root, "PanelInstruction", "ui/panel", {0, 0, 0}, {900, 480});
    keyedLabel(panel, "TextInstruction", "game.instruction", {0, -60, 0}, 26, {800, 260}, kInk);
    keyedLabel(panel, "TextTapToContinue", "game.taptocontinue", {0, 170, 0}, 22, {800, 40}, kInk);
    // The whole screen is the button: a tap anywhere goes on. It is clear, so that the texts under it show.
    auto& tap = button(root, "ButtonIgotIt", "", {0, 0, 0}, {1280, 720}, [i] { i->igotIt(); });
    tap.transform.position.z = 1;
    // Clearing the alpha hides the picture but leaves the button active; deactivating the object
    // would take the tap away with it.
    tap.getComponent<Image>()->color.a = 0;
}

} // namespace

// Nothing is built at this point: the registry keeps the two functions under their scene names.
void registerFriendScenes(Engine& engine) {
    engine.registry().add(kSceneListeAmis, buildListeAmis);
    engine.registry().add(kSceneInstruction, buildInstruction);
}

} // namespace semailles::frontend
