/*
 * Decides at start whether to show a floating tip, and which one. The settings keep the index of
 * the current tip between runs, and suivant() moves it on when the tip is dismissed.
 */
#include "frontend/tips/gestionnaire_astuce.h"

#include "frontend/lang/keyed_text.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "progress/settings_keys.h"

namespace semailles::frontend {

namespace keys = progress::keys;

namespace {
void setKey(KeyedText* text, std::string key) {
    if (!text) return;
    text->key = std::move(key);
    text->apply();
}
} // namespace

void GestionnaireAstuce::start() {
    if (panelAstuce) panelAstuce->setActive(false);
    auto& settings = engine().settings();
    // The first start just creates the counter, so a tip can appear from the second start onwards.
    if (!settings.hasKey(keys::astuceFlottantDebloque)) {
        settings.setInt(keys::astuceFlottantDebloque, 0);
        return;
    }
    if (settings.hasKey(keys::astuceFlottanBloque) || settings.hasKey(keys::rateUsActive) ||
        !settings.hasKey(keys::IsPersonnageBrief))
        return;
    setKey(textTitre, "game.encyclopedie.astuce");
    setKey(textBouton, "game.map.compris");
    const int a = settings.getInt(keys::astuceFlottantDebloque);
    if (a + 1 == nbMax) {
        // Stops the tips for good: the check above returns as soon as this key exists, whatever
        // its value.
        settings.setInt(keys::astuceFlottanBloque, 0);
        return;
    }
    // Tip 0 skips the draw; later tips appear only when it gives 0.
    if (a != 0 && engine().random().range(0, 2) != 0) return;
    setKey(textAstuce, "game.astuce.astuce" + std::to_string(a));
    if (panelAstuce) panelAstuce->setActive(true);
}

void GestionnaireAstuce::suivant() {
    auto& settings = engine().settings();
    // Nothing else advances the counter, so a tip that was not drawn or not dismissed stays next
    // in line.
    settings.setInt(keys::astuceFlottantDebloque, settings.getInt(keys::astuceFlottantDebloque) + 1);
    if (panelAstuce) panelAstuce->setActive(false);
}

} // namespace semailles::frontend
