#pragma once

#include "platform/audio/synth/pcm.h"

namespace semailles::platform::synth {

double midiFrequency(int note);

// A struck wooden bar: a sine with a quieter fourth partial, decaying fast.
Pcm marimba(double frequency, double seconds);
// A soft round bass.
Pcm bass(double frequency, double seconds);
// A bell: inharmonic partials with a long tail.
Pcm bell(double frequency, double seconds);
// A pitch gliding from one frequency to another under an exponential decay.
Pcm glide(double from, double to, double seconds, double decayPerSecond);
// Noise through a one-pole low-pass (cutoff in Hz) under an exponential decay.
Pcm noiseBurst(Noise& noise, double seconds, double cutoff, double decayPerSecond);

} // namespace semailles::platform::synth
