#pragma once

namespace semailles::platform {

enum class Ease {
    Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
    InSine, OutSine, InOutSine, OutBack, OutBounce,
};

// Maps linear progress 0..1 to eased progress; 0 and 1 map to themselves.
float applyEase(Ease ease, float t);

} // namespace semailles::platform
