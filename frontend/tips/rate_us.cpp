/*
 * Counts the starts of its screen in the settings and, when the count is a multiple of six, opens
 * a pop-up whose answer goes back into the same settings. The active key is set just before the
 * pop-up shows and deleted whichever button answers, while the ok key, once written, stops later
 * starts from asking.
 */
#include "frontend/tips/rate_us.h"

#include "frontend/lang/lang.h"
#include "frontend/menus/addresses.h"
#include "frontend/menus/device.h"
#include "progress/settings_keys.h"

namespace semailles::frontend {

namespace keys = progress::keys;

void RateUs::start() {
    auto& settings = engine().settings();
    settings.setInt(keys::cptRateUS, settings.getInt(keys::cptRateUS) + 1);
    if (settings.hasKey(keys::rateusOk) || settings.getInt(keys::cptRateUS) % 6 != 0) return;
    // Without a pop-up nothing is marked active, since no answer would come to clear the mark.
    auto& popup = device(engine()).popup;
    if (!popup) return;
    settings.setString(keys::rateUsActive, "ok");
    auto text = [this](const char* key) { return Lang::Get(engine(), key); };
    platform::Engine* owner = &engine();
    popup->show({text("game.rateus.titre"),
                 text("game.rateus.texte"),
                 {text("game.rateus.rateus"), text("game.rateus.plustard"), text("game.rateus.nonmerci")}},
                // The pop-up may outlive this screen: the answer reaches the engine, not the component.
                [owner](int button) {
                    auto& store = owner->settings();
                    if (button == kRate) openWebPage(*owner, storePageAddress());
                    if (button == kRate || button == kDecline) store.setString(keys::rateusOk, "ok");
                    store.deleteKey(keys::rateUsActive);
                });
}

} // namespace semailles::frontend
