#pragma once

#include "platform/engine/ui/selectable.h"

namespace semailles::platform {

// A vertical scroll bar: value 1 at the top, 0 at the bottom, as scroll views count it.
class ScrollBar : public Selectable {
public:
    float value = 1.0f;
    float handleSize = 0.2f;
    Signal<float> onValueChanged;

    void setValue(float v);
    void onPointerDown(Vec2 local) override { onPointerDrag(local); }
    void onPointerDrag(Vec2 local) override;
};

} // namespace semailles::platform
