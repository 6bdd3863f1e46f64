/*
 * Holds tunes as note lists and turns them into audio. phrase() gives the notes of one list an
 * equal length, renderPhrase() lays them end to end in one voice, and render() mixes the melody
 * with a quieter bass and repeats the result. The melody's length decides the length of one pass.
 */
#include "platform/audio/synth/tunes.h"

#include "platform/audio/synth/voices.h"

namespace semailles::platform::synth {

namespace {

Pcm renderPhrase(const Phrase& phrase, double beat, bool isBass) {
    Pcm pcm;
    double at = 0;
    for (const auto& note : phrase.notes) {
        double length = note.beats * beat;
        if (note.midi >= 0) {
            double f = midiFrequency(note.midi);
            pcm.mix(isBass ? bass(f, length) : marimba(f, length + 0.3), at);
        }
        // Rests move the cursor too, so silence keeps its place in the bar.
        at += length;
    }
    // A marimba note rings 0.3 s into the next one. This cuts the tail of the last note and pads a
    // closing rest, so the clip lasts as long as its beats and repeats stay in time.
    pcm.samples.resize(static_cast<std::size_t>(at * sampleRate), 0.0f);
    return pcm;
}

Phrase phrase(std::vector<int> notes, double beats) {
    Phrase p;
    for (int n : notes) p.notes.push_back({n, beats});
    return p;
}

} // namespace

Pcm render(const Tune& tune) {
    double beat = 60.0 / tune.beatsPerMinute;
    Pcm melody = renderPhrase(tune.melody, beat, false);
    Pcm bassLine = renderPhrase(tune.bassLine, beat, true);
    Pcm once = melody;
    once.mix(bassLine, 0, 0.7f);
    // A bass line longer than the melody is cut here. In the main theme both last 16 beats: at 96
    // beats a minute that is 10 s a pass, 20 s for two.
    once.samples.resize(melody.samples.size());
    Pcm pcm;
    for (int i = 0; i < tune.repeats; ++i) pcm.mix(once, once.seconds() * i);
    return pcm;
}

// Pentatonic lines over a slow bass, each tune in its own mode and tempo.
Tune mainTheme() {
    return {96,
            phrase({69, 72, 74, 76, 74, 72, 69, -1, 67, 69, 72, 74, 72, 69, 67, -1,
                    64, 67, 69, 72, 74, 76, 79, 76, 74, 72, 69, 72, 69, 67, 69, -1},
                   0.5),
            phrase({45, 45, 43, 43, 40, 40, 45, 45}, 2), 2};
}

Tune matchTune(int index) {
    // Index 3 wraps round to the first tune; a negative remainder takes the default.
    switch (index % 3) {
    case 0:
        return {110,
                phrase({62, 65, 67, 69, 72, 69, 67, 65, 62, -1, 60, 62, 65, 67, 65, 62,
                        69, 72, 74, 72, 69, 67, 65, 67, 62, 65, 62, 60, 62, -1, -1, -1},
                       0.5),
                phrase({38, 38, 41, 43, 36, 36, 38, 38}, 2), 3};
    case 1:
        return {84,
                phrase({72, -1, 76, 79, 81, 79, 76, -1, 74, 72, 69, 72, 74, -1, 76, 74,
                        72, -1, 69, 67, 64, 67, 69, -1, 72, 74, 76, 74, 72, -1, -1, -1},
                       0.5),
                phrase({48, 45, 43, 40, 41, 43, 48, 48}, 2), 3};
    default:
        return {126,
                phrase({57, 60, 62, 64, 67, 64, 62, 60, 57, 60, 62, 60, 57, 55, 57, -1,
                        64, 67, 69, 67, 64, 62, 60, 62, 64, 62, 60, 57, 55, 57, -1, -1},
                       0.5),
                phrase({33, 33, 36, 36, 31, 31, 33, 33}, 2), 3};
    }
}

} // namespace semailles::platform::synth
