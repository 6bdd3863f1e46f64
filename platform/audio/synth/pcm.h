#pragma once

#include <cstdint>
#include <vector>

namespace semailles::platform::synth {

inline constexpr int sampleRate = 44100;

// A mono clip of floating samples in -1..1 at sampleRate, mixed into before it is converted.
struct Pcm {
    std::vector<float> samples;

    double seconds() const { return static_cast<double>(samples.size()) / sampleRate; }
    // Grows the clip as needed and adds `other` starting at `atSeconds`.
    void mix(const Pcm& other, double atSeconds, float gain = 1);
    // 16-bit samples, scaled so that the loudest peak sits at `peak` of full scale.
    std::vector<std::int16_t> toInt16(float peak = 0.8f) const;
};

// A small deterministic noise source, so that every build makes the same sounds.
class Noise {
public:
    float next();

private:
    std::uint32_t state_ = 0x9e3779b9u;
};

} // namespace semailles::platform::synth
