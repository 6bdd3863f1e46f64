/*
 * Looks a name up among the effects first, then among the tunes, and makes the sound anew on each
 * call, so a caller that needs it again should keep it.
 */
#include "platform/audio/synth/clip_catalog.h"

#include "platform/audio/synth/effects.h"
#include "platform/audio/synth/tunes.h"

#include <utility>

namespace semailles::platform::synth {

namespace {

using Maker = Pcm (*)();
// A row added here reaches both functions below. Two names may share a maker, as "sound7" and
// "3083" do.
constexpr std::pair<std::string_view, Maker> effects[] = {
    {"sonpion", seedKnock},  {"sound", buttonClick},  {"sound2", holeChime},     {"sound3", rewardBurst},
    {"sound4", clockTicks},  {"sound5", refusedBuzz}, {"sound6", cardSwish},     {"sound7", lightningCrack},
    {"sound8", bombBoom},
    // The map's attack effects.
    {"1427", arrowHit},      {"3083", lightningCrack},
};

} // namespace

std::vector<std::string_view> effectClipNames() {
    std::vector<std::string_view> names;
    for (const auto& [clip, make] : effects) names.push_back(clip);
    return names;
}

std::optional<Pcm> synthesizeClip(std::string_view name) {
    for (const auto& [clip, make] : effects)
        if (clip == name) return make();
    if (name == "theme") return render(mainTheme());
    static constexpr std::string_view songs[] = {"jeu1", "jeu2", "jeu3"};
    // The position in `songs` is the tune's number: "jeu2" is at 1 and gives matchTune(1).
    for (int i = 0; i < 3; ++i)
        if (songs[i] == name) return render(matchTune(i));
    return std::nullopt;
}

} // namespace semailles::platform::synth
