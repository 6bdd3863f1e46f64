#pragma once

#include "platform/engine/ui/graphic.h"

#include <string>

namespace semailles::platform {

enum class FillMethod { Horizontal, Vertical, Radial };

// A picture by resource name (empty: a plain coloured rectangle), drawn up to its fill amount.
class Image : public Graphic {
public:
    Image() = default;
    explicit Image(std::string spriteName) : sprite(std::move(spriteName)) {}

    std::string sprite;
    float fillAmount = 1.0f; // 0..1
    FillMethod fillMethod = FillMethod::Horizontal;
};

} // namespace semailles::platform
