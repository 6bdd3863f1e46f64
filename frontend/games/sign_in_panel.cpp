/*
 * Builds a modal panel that asks for a player name and passes the outcome to the caller's
 * callback. The submit button answers with the typed text and the cancel button with no value.
 * Both go through one shared closure, which empties the stored callback, removes the panel and
 * then runs the answer, in that order.
 */
#include "frontend/games/sign_in_panel.h"

#include "frontend/lang/lang.h"
#include "frontend/widgets/screen_parts.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/input_field.h"

#include <memory>

namespace semailles::frontend {

using namespace platform;

namespace {

// Picks the message shown above the field: the plain invitation when nothing has gone wrong yet,
// otherwise the reason for asking again.
const char* problemKey(SignInPrompt::Problem problem) {
    switch (problem) {
    case SignInPrompt::Problem::None:
        return "game.jeux.connexion.message";
    case SignInPrompt::Problem::NameTaken:
        return "game.jeux.connexion.pris";
    case SignInPrompt::Problem::NameRefused:
        return "game.jeux.connexion.refuse";
    case SignInPrompt::Problem::Unreachable:
        return "game.jeux.connexion.injoignable";
    }
    return "game.jeux.connexion.message";
}

} // namespace

void SignInPanel::askName(Problem problem, std::function<void(std::optional<std::string>)> answer) {
    // A panel already present, even a hidden one, is destroyed first so that two do not pile up
    // under the same name.
    if (GameObject* open = engine_.findIncludingInactive(kObject)) open->destroy();
    auto& cover = engine_.createObject(kObject);
    cover.sortOrder = 800; // over the screen, under pop-ups and the loading screen
    // Centred on a 1280 by 720 layout and as large as it, so the dark veil covers the whole
    // screen.
    cover.transform.position = {640, 360, 0};
    cover.transform.size = {1280, 720};
    cover.addComponent<Image>().color = {0, 0, 0, 0.6f};
    auto& panel = picture(cover, "PanelConnexionJeuxFond", "ui/panel", {0, 0, 0}, {760, 440});
    keyedLabel(panel, "TextTitreConnexionJeux", "game.jeux.connexion.titre", {0, -160, 0}, 34, {680, 50},
               kInk);
    keyedLabel(panel, "TextMessageConnexionJeux", problemKey(problem), {0, -80, 0}, 24, {680, 90}, kInk);
    auto& field = picture(panel, "InputNomJoueur", "ui/field", {0, 20, 0}, {460, 60});
    auto& input = field.addComponent<InputField>();
    input.characterLimit = 16; // 64 bytes of UTF-8 at most, what the backend takes
    input.focused = true;
    input.placeholder = Lang::Get(engine_, "game.jeux.connexion.placeholder");

    // Answered once, by whichever comes first; the panel goes before the answer runs.
    auto pending = std::make_shared<std::function<void(std::optional<std::string>)>>(std::move(answer));
    GameObject* coverObject = &cover;
    // Each button owns a copy of this closure, but the copies share one pending function, so
    // emptying it through one button disarms the other.
    auto finish = [pending, coverObject](std::optional<std::string> name) {
        if (!*pending) return;
        // The callback moves to a local because the panel's buttons hold the shared storage and go
        // with it. The explicit null is needed too: a moved-from std::function is not guaranteed
        // to be empty, and the test above relies on that.
        auto done = std::move(*pending);
        *pending = nullptr;
        coverObject->destroy();
        done(std::move(name));
    };
    InputField* typed = &input;
    // The text is read at the moment of the click. An empty field gives an empty string, which the
    // callback can tell apart from the cancel button's nullopt.
    keyedButton(panel, "BtnValiderNom", "game.submit", {-140, 140, 0}, {240, 60},
                [finish, typed] { finish(typed->text); });
    keyedButton(panel, "BtnAnnulerNom", "game.back", {140, 140, 0}, {240, 60},
                [finish] { finish(std::nullopt); });
}

} // namespace semailles::frontend
