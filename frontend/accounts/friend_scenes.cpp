#include "frontend/accounts/friend_scenes.h"

#include "frontend/accounts/gestion_friend_list.h"
#include "frontend/accounts/liste_amis.h"
#include "frontend/menus/scene_names.h"
#include "frontend/menus/sound_buttons.h"
#include "frontend/scenes/scene_loading.h"
#include "frontend/widgets/return_on_back.h"
#include "frontend/widgets/screen_parts.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui/input_field.h"
#include "platform/engine/ui/text.h"

namespace semailles::frontend {

using namespace platform;

namespace {

void buildListeAmis(Scene& scene) {
    auto& root = screenRoot(scene, "_GM");
    root.addComponent<ReturnOnBack>(kSceneMap);
    auto& liste = root.addComponent<GestionFriendList>();
    GestionFriendList* l = &liste;
    Engine* e = &root.engine();

    auto& panel = picture(root, "PanelAmis", "ui/panel", {-150, 20, 0}, {820, 600});
    for (std::size_t i = 0; i < kMaxAmis; ++i) {
        std::string name = "Ami" + std::to_string(i);
        float y = -250.0f + 50.0f * static_cast<float>(i);
        auto& slot = picture(panel, name, "ui/button", {-60, y, 0}, {560, 44});
        label(slot, name + "Nom", "", {-120, 0, 0}, 22, {300, 40}).getComponent<Text>()->color = kInk;
        label(slot, name + "Salle", "", {160, 0, 0}, 18, {220, 40}).getComponent<Text>()->color = kInk;
        button(panel, name + "Supprimer", "X", {280, y, 0}, {60, 44}, [l, i] { l->supprimerUnAmi(i); });
        liste.listeAmisTotale.push_back(&slot);
    }
    auto& input = picture(root, "NomAmi", "ui/field", {420, -120, 0}, {360, 56});
    input.addComponent<InputField>().characterLimit = 64;
    liste.nomAmi = &input;
    keyedButton(root, "ButtonAjouter", "game.submit", {420, -50, 0}, {240, 60}, [l] { l->AddFriend(); });
    liste.statut = &label(root, "TextStatut", "", {420, 40, 0}, 22, {380, 120});

    keyedButton(root, "BoutonRetour", "game.back", {-470, 320, 0}, {240, 60},
                [e] { loadScene(*e, kSceneMap); });
    addSoundButtons(root, kSceneListeAmis, 520, 320);
}

void buildInstruction(Scene& scene) {
    auto& root = screenRoot(scene, "_GM");
    auto& instruction = root.addComponent<Instruction>();
    Instruction* i = &instruction;
    auto& panel = picture(root, "PanelInstruction", "ui/panel", {0, 0, 0}, {900, 480});
    keyedLabel(panel, "TextInstruction", "game.instruction", {0, -60, 0}, 26, {800, 260}, kInk);
    keyedLabel(panel, "TextTapToContinue", "game.taptocontinue", {0, 170, 0}, 22, {800, 40}, kInk);
    // The whole screen is the button: a tap anywhere goes on.
    auto& tap = button(root, "ButtonIgotIt", "", {0, 0, 0}, {1280, 720}, [i] { i->igotIt(); });
    tap.transform.position.z = 1;
}

} // namespace

void registerFriendScenes(Engine& engine) {
    engine.registry().add(kSceneListeAmis, buildListeAmis);
    engine.registry().add(kSceneInstruction, buildInstruction);
}

} // namespace semailles::frontend
