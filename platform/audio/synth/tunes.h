#pragma once

#include "platform/audio/synth/pcm.h"

#include <vector>

namespace semailles::platform::synth {

// One voice of a tune: midi notes (negative: a rest) with their lengths in beats.
struct Phrase {
    struct Note {
        int midi;
        double beats;
    };
    std::vector<Note> notes;
};

struct Tune {
    double beatsPerMinute = 100;
    Phrase melody;
    Phrase bassLine;
    int repeats = 2;
};

Pcm render(const Tune& tune);

// The main theme and the match playlist.
Tune mainTheme();
Tune matchTune(int index); // 0, 1 or 2

} // namespace semailles::platform::synth
