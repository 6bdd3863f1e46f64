/*
 * Builds the credits as a modal panel with one row per role, the role on the left and the people
 * on the right, and a button that hides the panel again.
 */
#include "frontend/menus/credits_panel.h"

#include "frontend/widgets/screen_parts.h"
#include "platform/engine/game_object.h"

#include <array>

namespace semailles::frontend {

using namespace platform;

GameObject& addCreditsPanel(GameObject& parent) {
    auto& panel = modalPanel(parent, "PanelCredit", {900, 600});
    struct Line {
        const char* name;
        const char* key;
        const char* who;
    };
    // Each role with the people behind it; the game's own team wrote, drew and composed it.
    constexpr std::array<Line, 7> lines{{
        {"TextGameBy", "game.credit.gameby", "Semailles"},
        {"TextDevelopers", "game.credit.developers", "Semailles"},
        {"TextGameDesigner", "game.credit.gamedesigner", "Semailles"},
        {"TextMusic", "game.credit.music", "Semailles"},
        {"TextTraduction", "game.credit.traduction", "Semailles"},
        {"TextSpecialThanks", "game.credit.specialthanks", "game.credit.betatesteur"},
        {"TextTraducteurs", "game.credit.traducteurs", "Semailles"},
    }};
    // Seven rows 62 apart run from -235 to 137, which leaves room for the close button at 240.
    float y = -235;
    for (const Line& line : lines) {
        keyedLabel(panel, line.name, line.key, {-190, y, 0}, 24, {380, 40}, kInk);
        std::string who = line.who;
        // A value that starts with "game." is a text key and gets a keyed label; anything else is
        // a literal name, shown in bold.
        if (who.rfind("game.", 0) == 0)
            keyedLabel(panel, std::string(line.name) + "Nom", who, {210, y, 0}, 24, {420, 40}, kInk);
        else
            label(panel, std::string(line.name) + "Nom", "<b>" + who + "</b>", {210, y, 0}, 24, {420, 40})
                .getComponent<Text>()
                ->color = kInk;
        y += 62;
    }
    // The click comes after this function has returned, so the handler copies a pointer to the
    // panel.
    GameObject* self = &panel;
    keyedButton(panel, "BtnFermerCredit", "game.back", {0, 240, 0}, {260, 64},
                [self] { self->setActive(false); });
    return panel;
}

} // namespace semailles::frontend
