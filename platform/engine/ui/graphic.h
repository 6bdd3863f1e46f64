#pragma once

#include "platform/engine/component.h"
#include "platform/engine/geometry.h"

namespace semailles::platform {

// Something drawn in the object's rectangle. A raycast target catches touches: a control
// behind it cannot be touched where it covers it.
class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    float alpha() const { return color.a; }
    void setAlpha(float a) { color.a = a; }
};

} // namespace semailles::platform
