/*
 * Adds mono float clips together sample by sample and converts the sum to 16-bit; sums may pass 1
 * while mixing, because the conversion rescales the whole clip.
 */
#include "platform/audio/synth/pcm.h"

#include <algorithm>
#include <cmath>

namespace semailles::platform::synth {

void Pcm::mix(const Pcm& other, double atSeconds, float gain) {
    auto start = static_cast<std::size_t>(std::max(0.0, atSeconds) * sampleRate);
    if (samples.size() < start + other.samples.size()) samples.resize(start + other.samples.size(), 0.0f);
    for (std::size_t i = 0; i < other.samples.size(); ++i) samples[start + i] += gain * other.samples[i];
}

std::vector<std::int16_t> Pcm::toInt16(float peak) const {
    float loudest = 0;
    for (float s : samples) loudest = std::max(loudest, std::abs(s));
    // Silence gets factor 0 instead of a division by zero. A loudest sample of 1.6 with peak 0.8
    // gives 16383.5, so it lands at 26214.
    float scale = loudest > 0 ? peak * 32767.0f / loudest : 0;
    std::vector<std::int16_t> out(samples.size());
    std::transform(samples.begin(), samples.end(), out.begin(),
                   [scale](float s) { return static_cast<std::int16_t>(std::lround(s * scale)); });
    return out;
}

float Noise::next() {
    state_ = state_ * 1664525u + 1013904223u;
    // The top 24 bits, 0 to 2^24 - 1, map to -1 up to just under 1.
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

} // namespace semailles::platform::synth
