/*
 * Builds a scene that shows the interface controls together: a panel with text in several scripts,
 * input fields and buttons, then filled pictures, turned and half transparent text, and the sound
 * buttons. The handlers reach the widgets through raw pointers taken during the build, so those
 * objects have to live as long as the buttons that use them. DialSweep moves the dial at each
 * update, from the engine's clock.
 */
#include "app/game/demo_controls_scene.h"

#include "frontend/audio/click_sound.h"
#include "frontend/audio/music_between_scene.h"
#include "frontend/menus/scene_names.h"
#include "frontend/widgets/return_on_back.h"
#include "frontend/widgets/screen_parts.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/input_field.h"

namespace semailles::app {

using namespace platform;

namespace {

// Puts an InputField on a ui/field picture, with the same limit of 16 characters whatever the
// type. The object is returned rather than the component, so a caller that wants to fill in the
// text fetches the InputField from it.
GameObject& field(GameObject& parent, const std::string& name, const std::string& placeholder, Vec3 at,
                  ContentType type) {
    auto& object = frontend::picture(parent, name, "ui/field", at, {360, 56});
    auto& input = object.addComponent<InputField>();
    input.placeholder = placeholder;
    input.contentType = type;
    input.characterLimit = 16;
    return object;
}

// Runs its picture's fill round once every four seconds.
class DialSweep : public Component {
  public:
    // Computes the fill from the scaled clock instead of adding up steps, so there is no state to
    // keep and no drift. The remainder is taken before the conversion to float, which keeps the
    // precision as the clock grows. One second into a round gives 0.25, and the fill drops back to
    // 0 at four. The object must also carry an Image.
    void update() override {
        auto period = toMicros(4);
        gameObject().getComponent<Image>()->fillAmount =
            static_cast<float>(engine().scaledNow() % period) / static_cast<float>(period);
    }
};

} // namespace

void registerDemoControlsScene(Engine& engine) {
    engine.registry().add(demoControlsSceneName, [](Scene& scene) {
        scene.createObject("Demarrage").addComponent<frontend::ActiverMusicPrincipale>();

        auto& root = scene.createObject("Fond");
        root.transform.position = {640, 360, 0};
        root.transform.size = {1280, 720};
        root.addComponent<Image>().color = {0.3f, 0.19f, 0.1f, 1};
        root.addComponent<frontend::ReturnOnBack>(frontend::kSceneMainMenu);

        // Positions are relative to the parent: the root is centred at (640, 360), so -260 puts
        // the panel's centre at x 380 on the canvas.
        auto& panel = frontend::picture(root, "Panel", "ui/panel", {-260, 0, 0}, {600, 560});
        auto& title =
            frontend::label(panel, "Titre", "<b>Semailles</b> : quatre rangées", {0, -220, 0}, 34, {540, 50});
        title.getComponent<Text>()->color = {0.3f, 0.16f, 0.06f, 1};
        const char* lines[] = {"Русский: <b>посев</b> и захват", "日本語：<b>種まき</b>と捕獲",
                               "Español: <b>siembra</b> y captura"};
        // The lines fall at y -150, -102 and -54. The bound has to follow the number of entries in
        // the array.
        for (int i = 0; i < 3; ++i)
            frontend::label(panel, "Ligne" + std::to_string(i), lines[i], {0, -150.0f + 48 * i, 0}, 26,
                            {540, 40})
                .getComponent<Text>()
                ->color = {0.2f, 0.12f, 0.05f, 1};
        field(panel, "Pseudo", "Pseudo", {0, 30, 0}, ContentType::Standard);
        // Filled in, to show the masking.
        field(panel, "MotDePasse", "Mot de passe", {0, 100, 0}, ContentType::Password)
            .getComponent<InputField>()
            ->text = "graines";
        auto& message = frontend::label(panel, "Message", "", {0, 160, 0}, 22, {540, 36});
        message.getComponent<Text>()->color = {0.2f, 0.12f, 0.05f, 1};
        Text* messageText = message.getComponent<Text>();
        // Looked up by the name given to field() above, so the two strings have to change
        // together.
        InputField* pseudo = panel.child("Pseudo")->getComponent<InputField>();
        // Both pointers are captured by value, as the handler runs after the build has returned.
        // The field is read at the press, so the greeting takes what has been typed by then; an
        // empty field leaves the name blank.
        frontend::button(panel, "Valider", "Valider", {-110, 220, 0}, {200, 56}, [messageText, pseudo] {
            messageText->text = "Bonjour <b>" + pseudo->text + "</b>";
        });
        frontend::button(panel, "Indisponible", "Indisponible", {110, 220, 0}, {200, 56}, [] {})
            .getComponent<Button>()
            ->interactable = false;

        // Fill amounts: a bar and a dial, the dial running round.
        auto& bar = frontend::picture(root, "Barre", "", {300, -200, 0}, {360, 28});
        bar.getComponent<Image>()->color = {0.9f, 0.7f, 0.2f, 1};
        bar.getComponent<Image>()->fillAmount = 0.4f;
        auto& dial = frontend::picture(root, "Cadran", "ui/button", {300, -60, 0}, {160, 160});
        auto* dialImage = dial.getComponent<Image>();
        // Makes fillAmount sweep round the dial; the bar above keeps the default fill method.
        dialImage->fillMethod = FillMethod::Radial;
        dialImage->color = {0.85f, 0.35f, 0.25f, 0.8f};
        dial.addComponent<DialSweep>();
        frontend::label(root, "Retourne", "<b>Texte retourné</b>", {300, 90, 0}, 30, {360, 44})
            .transform.rotation.z = 180;
        auto& faded =
            frontend::label(root, "Transparent", "Texte à demi transparent", {300, 150, 0}, 24, {400, 36});
        // Changes the alpha alone and leaves the colour that label() gave.
        faded.getComponent<Text>()->color.a = 0.5f;

        // The music and effects buttons.
        auto& sounds = root.createChild("Sons");
        auto& click = sounds.addComponent<frontend::ClickSound>();
        auto& music = frontend::picture(root, "BoutonMusique", frontend::ClickSound::imageMusicOn,
                                        {220, 260, 0}, {80, 80});
        auto& effets = frontend::picture(root, "BoutonEffets", frontend::ClickSound::imageEffetOn,
                                         {380, 260, 0}, {80, 80});
        // ClickSound is created before the two pictures, so it gets their images here, ahead of
        // the listeners that call it.
        click.musicButtonImage = music.getComponent<Image>();
        click.effetButtonImage = effets.getComponent<Image>();
        frontend::ClickSound* clickSound = &click;
        // The Button goes on the picture's own object, so the icon itself is what the player
        // presses. The name passed is the one this scene is registered under.
        music.addComponent<Button>().onClickHandlers.addListener(
            [clickSound] { clickSound->stopMusique(demoControlsSceneName); });
        effets.addComponent<Button>().onClickHandlers.addListener([clickSound] {
            clickSound->stopEffet("Sons");
            clickSound->playSound();
        });

        // Last of the roots: it leaves the scene for the persistent one as it wakes.
        scene.createObject("Music").addComponent<frontend::MusicBetweenScene>();
    });
}

} // namespace semailles::app
