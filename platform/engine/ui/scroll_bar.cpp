/*
 * Turns a drag position into a clamped value and notifies listeners only on change.
 */
#include "platform/engine/ui/scroll_bar.h"

#include "platform/engine/game_object.h"

#include <algorithm>

namespace semailles::platform {

void ScrollBar::setValue(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    if (v == value) return;
    value = v;
    onValueChanged.invoke(value);
}

void ScrollBar::onPointerDrag(Vec2 local) {
    float height = gameObject().transform.size.y;
    if (height <= 0) return;
    // Height 200 and local y of -50 give 0.5 + 0.25 = 0.75.
    setValue(0.5f - local.y / height);
}

} // namespace semailles::platform
