#pragma once

#include "platform/engine/geometry.h"

namespace semailles::platform {

// Local placement of an object relative to its parent. Units are canvas pixels of the
// 1280 x 720 picture, y pointing down; the position is the centre of the object's rectangle.
struct Transform {
    Vec3 position;
    Vec3 rotation; // Euler angles in degrees; the picture is turned by z
    Vec3 scale{1, 1, 1};
    Vec2 size;     // the rectangle that is drawn and touched, before scale

    Affine2 localMatrix() const {
        constexpr float degrees = 3.14159265358979f / 180.0f;
        float cs = std::cos(rotation.z * degrees), sn = std::sin(rotation.z * degrees);
        // Quarter turns exactly: a half-turned rectangle stays axis-aligned (SDL's software renderer
        // crashes drawing a full-screen one skewed by a float's error).
        if (std::fmod(rotation.z, 90.0f) == 0) cs = std::round(cs), sn = std::round(sn);
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
    }
};

} // namespace semailles::platform
