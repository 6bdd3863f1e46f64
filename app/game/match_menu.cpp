/*
 * Builds the chooser for a classic match and starts the match it describes. Each button writes one
 * field of the MatchMenu component and then has the whole menu recoloured, so the fields are the
 * only record of the choice. Nothing reaches the shared MatchConfig until the play button is
 * pressed, and the menu reads its starting choice back from there.
 */
#include "app/game/match_menu.h"

#include "app/game/match_wiring.h"
#include "app/game/scene_parts.h"
#include "frontend/lang/lang.h"
#include "match/scene/jeu_scene.h"
#include "match/config/match_config.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui/image.h"

#include <array>

namespace semailles::app {

using namespace platform;
using board::Mode;
using board::Plan;

namespace {
constexpr Color kChosen{0.98f, 0.78f, 0.35f, 1};
constexpr Color kOther{1, 1, 1, 0.55f};
} // namespace

void MatchMenu::awake() {
    // Coming back from a match, the last choice is still there.
    const auto& config = state<match::MatchConfig>();
    seul = config.isSinglePlayer;
    // The config may hold a layout this menu has no button for, such as a story one. The plan then
    // keeps its default, Base, so that one button of the row still matches.
    if (config.planChoisi == Plan::Base || config.planChoisi == Plan::P118 || config.planChoisi == Plan::P28)
        plan = config.planChoisi;
    mode = config.modeChoisi;
    refresh();
}

void MatchMenu::refresh() {
    // Every button asks its own predicate again, so choosing one also dims its neighbours without
    // their knowing of each other.
    for (auto& [image, chosen] : choices_) image->color = chosen() ? kChosen : kOther;
}

void MatchMenu::jouer() {
    auto& config = state<match::MatchConfig>();
    // The reset comes first; after the assignments it could wipe the choices just made.
    config.reinitialiserVariables();
    config.planChoisi = plan;
    config.modeChoisi = mode;
    config.isSinglePlayer = seul;
    config.isOnline = false;
    config.isRandom = false;
    config.isTuto = false;
    loadScene(engine(), match::kSceneJeu);
}

void addMatchMenu(GameObject& parent) {
    Engine& engine = parent.engine();
    auto text = [&engine](const char* key) { return frontend::Lang::Get(engine, key); };
    auto& menu = parent.createChild("MenuPartie");
    auto& self = menu.addComponent<MatchMenu>();
    // The buttons' closures copy this pointer, as they run long after this function has returned.
    // It stays usable as long as the component does.
    MatchMenu* m = &self;

    // Pairs a button with two functions: one that makes the choice and one that tells whether it
    // is the current one. The helper itself captures by reference and must stay inside this
    // function, while the click handler keeps its own copies.
    auto choice = [&](const char* name, const std::string& caption, Vec3 at, std::function<void()> choose,
                      std::function<bool()> chosen) {
        auto& b = button(menu, name, caption, at, {200, 52}, [m, choose] {
            choose();
            m->refresh();
        });
        self.choices_.emplace_back(b.getComponent<Image>(), std::move(chosen));
    };
    choice("BtnUnJoueur", text("game.menu.unjoueur"), {-110, -60, 0}, [m] { m->seul = true; }, [m] { return m->seul; });
    choice("BtnDeuxJoueurs", text("game.menu.deuxjoueurs"), {110, -60, 0}, [m] { m->seul = false; },
           [m] { return !m->seul; });

    label(menu, "TextPlateau", text("game.menu.plateau"), {-360, 10, 0}, 24, {200, 40});
    constexpr std::array<std::pair<const char*, Plan>, 3> plans{
        {{"Base", Plan::Base}, {"118", Plan::P118}, {"28", Plan::P28}}};
    // The three layout buttons sit 210 apart, at x -200, 10 and 220, which leaves 10 between
    // buttons 200 wide.
    float x = -200;
    for (auto [caption, p] : plans) {
        choice((std::string("Btn") + caption).c_str(), caption, {x, 10, 0}, [m, p] { m->plan = p; },
               [m, p] { return m->plan == p; });
        x += 210;
    }

    label(menu, "TextVariante", text("game.menu.variante"), {-360, 80, 0}, 24, {200, 40});
    choice("BtnNdiriNaMo", "NdiriNaMo", {-95, 80, 0}, [m] { m->mode = Mode::NdiriNaMo; },
           [m] { return m->mode == Mode::NdiriNaMo; });
    choice("BtnAvion", "Avion", {115, 80, 0}, [m] { m->mode = Mode::Avion; },
           [m] { return m->mode == Mode::Avion; });

    button(menu, "BtnJouer", text("game.start"), {-130, 170, 0}, {240, 64}, [m] { m->jouer(); });
}

} // namespace semailles::app
