/*
 * Builds each effect by laying glides, noise bursts and bells over one another at chosen offsets
 * and levels. The functions take no arguments and keep nothing between calls.
 */
#include "platform/audio/synth/effects.h"

#include "platform/audio/synth/voices.h"

namespace semailles::platform::synth {

Pcm seedKnock() {
    Noise noise;
    Pcm pcm = glide(950, 820, 0.12, 40);
    pcm.mix(glide(2300, 2100, 0.05, 90), 0, 0.4f);
    pcm.mix(noiseBurst(noise, 0.015, 4000, 200), 0, 0.5f);
    return pcm;
}

Pcm buttonClick() {
    Noise noise;
    Pcm pcm = glide(1800, 1500, 0.05, 80);
    pcm.mix(noiseBurst(noise, 0.01, 6000, 300), 0, 0.3f);
    return pcm;
}

Pcm holeChime() {
    // MIDI notes 88 and 95 are seven semitones apart, a fifth.
    Pcm pcm = bell(midiFrequency(88), 0.7);
    pcm.mix(bell(midiFrequency(95), 0.6), 0.09, 0.8f);
    return pcm;
}

Pcm rewardBurst() {
    Noise noise;
    Pcm pcm = noiseBurst(noise, 0.9, 1200, 5);
    // Five bells climbing by three semitones, notes 84 to 96, entering from 0.05 to 0.33.
    for (int i = 0; i < 5; ++i) pcm.mix(bell(midiFrequency(84 + 3 * i), 0.4), 0.05 + 0.07 * i, 0.35f);
    return pcm;
}

Pcm clockTicks() {
    Noise noise;
    Pcm pcm;
    pcm.mix(glide(3200, 3000, 0.03, 120), 0);
    pcm.mix(noiseBurst(noise, 0.01, 5000, 300), 0, 0.4f);
    pcm.mix(glide(2400, 2250, 0.03, 120), 0.5);
    pcm.mix(noiseBurst(noise, 0.01, 5000, 300), 0.5, 0.4f);
    // Makes the clip exactly one second long, so that when looped the ticks at 0 and 0.5 stay
    // evenly spaced.
    pcm.samples.resize(sampleRate, 0.0f);
    return pcm;
}

Pcm refusedBuzz() {
    Pcm pcm = glide(140, 110, 0.28, 8);
    // Twice the first glide's frequencies; the next is a little over three times (423 against
    // 420), which keeps it slightly out of tune.
    pcm.mix(glide(280, 220, 0.28, 10), 0, 0.5f);
    pcm.mix(glide(423, 333, 0.28, 12), 0, 0.3f);
    return pcm;
}

Pcm cardSwish() {
    Noise noise;
    // The level goes from 0.15 at the first burst to 0.45 at the seventh and back to 0.2 at the
    // last, while the third argument climbs from 1500 to 5900.
    Pcm pcm;
    // Rising then falling: short bursts whose brightness climbs.
    for (int i = 0; i < 12; ++i) pcm.mix(noiseBurst(noise, 0.06, 1500 + 400 * i, 30), 0.02 * i, 0.15f + 0.05f * (i < 6 ? i : 12 - i));
    return pcm;
}

Pcm lightningCrack() {
    Noise noise;
    Pcm pcm = noiseBurst(noise, 0.8, 8000, 6);
    // Seven crackles, placed from 0.03 to 0.33.
    for (int i = 0; i < 7; ++i) pcm.mix(noiseBurst(noise, 0.03, 9000, 60), 0.03 + 0.05 * i, 1.2f);
    pcm.mix(glide(90, 40, 0.8, 4), 0.05, 0.8f);
    return pcm;
}

Pcm arrowHit() {
    Noise noise;
    // The whistle of the flight, falling, then the thud and the shaft's quiver.
    Pcm pcm = glide(2600, 1400, 0.25, 6);
    pcm.mix(noiseBurst(noise, 0.25, 3000, 8), 0, 0.25f);
    // Placed at 0.25, the whistle's own length: change the two together, or the thud will overlap
    // the flight or lag behind it.
    pcm.mix(glide(180, 120, 0.15, 30), 0.25, 1.0f);
    pcm.mix(noiseBurst(noise, 0.04, 1200, 60), 0.25, 0.8f);
    pcm.mix(glide(420, 400, 0.3, 12), 0.27, 0.3f);
    return pcm;
}

Pcm bombBoom() {
    Noise noise;
    Pcm pcm = glide(120, 35, 1.1, 3.5);
    // Given the same 1.1 as the glide, so that both layers cover the same stretch.
    pcm.mix(noiseBurst(noise, 1.1, 500, 4), 0, 1.2f);
    return pcm;
}

} // namespace semailles::platform::synth
