/*
 * Computes easing curves as closed formulas of progress, with the ends handled before the curve is
 * chosen.
 */
#include "platform/engine/ease.h"

#include <cmath>

namespace semailles::platform {

namespace {
constexpr float pi = 3.14159265358979f;

float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    // Each branch shifts t to the lowest point of its own parabola, then lifts it. For t = 0.5 the
    // shift gives about -0.045 and the result is 0.7656.
    if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
    if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
    return t -= 2.625f / d, n * t * t + 0.984375f;
}
} // namespace

float applyEase(Ease ease, float t) {
    // Progress outside 0..1 is clamped, so the ends are exact despite rounding in the formulas.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InSine: return 1 - std::cos(t * pi / 2);
    case Ease::OutSine: return std::sin(t * pi / 2);
    case Ease::InOutSine: return -(std::cos(pi * t) - 1) / 2;
    case Ease::OutBack: {
        constexpr float c1 = 1.70158f, c3 = c1 + 1;
        // Overshoots before settling: t = 0.5 gives about 1.088, so callers must accept values
        // above 1.
        return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
    }
    case Ease::OutBounce: return outBounce(t);
    }
    return t;
}

} // namespace semailles::platform
