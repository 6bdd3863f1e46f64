/*
 * Slides a panel in and out together with its backdrop; either pointer may be null and is then
 * skipped.
 */
#include "frontend/shop/sliding_panel.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace semailles::frontend {

void SlidingPanel::show(double seconds) const {
    if (fondBloquant) fondBloquant->setActive(true);
    if (!panel) return;
    panel->setActive(true);
    panel->engine().tweens().move(*panel, shownAt, seconds);
}

platform::Routine SlidingPanel::hide(double seconds, double hideAfter) const {
    if (fondBloquant) fondBloquant->setActive(false);
    if (!panel) co_return;
    platform::GameObject* moving = panel;
    moving->engine().tweens().move(*moving, hiddenAt, seconds);
    // hideAfter should be at least as long as the slide, or the panel vanishes on its way out.
    co_await platform::seconds(hideAfter);
    moving->setActive(false);
}

} // namespace semailles::frontend
