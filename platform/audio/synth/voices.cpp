/*
 * Synthesizes the instrument voices: each is a formula of time that render() samples at
 * sampleRate, with a short rise and an exponential decay. glide() and noiseBurst() carry state
 * from one sample to the next, so they need render() to call them once per sample in rising time
 * order. A noise burst also advances the caller's Noise, so two bursts from one source differ.
 */
#include "platform/audio/synth/voices.h"

#include <cmath>

namespace semailles::platform::synth {

namespace {

constexpr double tau = 6.283185307179586;

// Builds `seconds` of samples from a function of time.
template <class F> Pcm render(double seconds, F sample) {
    Pcm pcm;
    pcm.samples.resize(static_cast<std::size_t>(seconds * sampleRate));
    for (std::size_t i = 0; i < pcm.samples.size(); ++i)
        pcm.samples[i] = static_cast<float>(sample(static_cast<double>(i) / sampleRate));
    return pcm;
}

// A 4 ms rise so that no note starts with a click.
double attack(double t) { return t < 0.004 ? t / 0.004 : 1.0; }

} // namespace

// Note 69 is 440 Hz and 12 notes make an octave, so 57 gives 220 Hz.
double midiFrequency(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

Pcm marimba(double f, double seconds) {
    return render(seconds, [f](double t) {
        return attack(t) * (std::sin(tau * f * t) * std::exp(-5 * t) + 0.25 * std::sin(tau * 4 * f * t) * std::exp(-18 * t));
    });
}

Pcm bass(double f, double seconds) {
    return render(seconds, [f, seconds](double t) {
        // The last 50 ms fall linearly to zero, so that the note does not end with a click while
        // still sounding.
        double release = t > seconds - 0.05 ? (seconds - t) / 0.05 : 1.0;
        return attack(t) * release * std::exp(-1.5 * t) * (std::sin(tau * f * t) + 0.3 * std::sin(tau * 2 * f * t));
    });
}

Pcm bell(double f, double seconds) {
    return render(seconds, [f](double t) {
        return attack(t) * (std::sin(tau * f * t) * std::exp(-3 * t) + 0.5 * std::sin(tau * 2.76 * f * t) * std::exp(-6 * t) +
                            0.3 * std::sin(tau * 5.4 * f * t) * std::exp(-10 * t));
    });
}

Pcm glide(double from, double to, double seconds, double decay) {
    double phase = 0;
    return render(seconds, [&phase, from, to, seconds, decay](double t) {
        // The phase is summed step by step because the frequency changes: sin(tau * f(t) * t)
        // would sweep past `to`.
        phase += tau * (from + (to - from) * t / seconds) / sampleRate;
        return attack(t) * std::exp(-decay * t) * std::sin(phase);
    });
}

Pcm noiseBurst(Noise& noise, double seconds, double cutoff, double decay) {
    // The share of each new noise value let through: a 1000 Hz cutoff gives about 0.13, a higher
    // one moves closer to 1.
    double alpha = 1 - std::exp(-tau * cutoff / sampleRate), low = 0;
    return render(seconds, [&](double t) {
        low += alpha * (noise.next() - low);
        return attack(t) * std::exp(-decay * t) * low;
    });
}

} // namespace semailles::platform::synth
