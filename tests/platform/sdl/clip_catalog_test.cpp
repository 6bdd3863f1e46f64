/*
 * Synthesises the game's sounds by name and checks that each exists, lasts a plausible time, can
 * be heard and keeps below full scale. It also checks that making a sound twice gives the same
 * samples.
 */
#include "platform/audio/synth/clip_catalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace semailles::platform::synth {
namespace {

// Takes absolute values, so a negative swing counts too; a clip without samples gives 0 and fails
// the check for audibility.
float peak(const Pcm& pcm) {
    float loudest = 0;
    for (float s : pcm.samples) loudest = std::max(loudest, std::abs(s));
    return loudest;
}

TEST(ClipCatalogTest, EverySoundOfTheGameIsMadeAndAudible) {
    struct Case {
        const char* name;
        double shortest, longest; // seconds
    };
    const Case cases[] = {
        {"sonpion", 0.05, 0.5}, {"sound", 0.02, 0.3},  {"sound2", 0.2, 1.5}, {"sound3", 0.3, 2},
        {"sound4", 0.9, 1.1},   {"sound5", 0.1, 1},    {"sound6", 0.1, 1},   {"sound7", 0.3, 2},
        {"sound8", 0.5, 2},     {"theme", 20, 120},    {"jeu1", 20, 180},    {"jeu2", 20, 180},
        {"jeu3", 20, 180},
    };
    for (const Case& c : cases) {
        auto clip = synthesizeClip(c.name);
        ASSERT_TRUE(clip) << c.name;
        EXPECT_GE(clip->seconds(), c.shortest) << c.name;
        EXPECT_LE(clip->seconds(), c.longest) << c.name;
        EXPECT_GT(peak(*clip), 0.05f) << c.name;
        auto pcm16 = clip->toInt16();
        // 0.8 of full scale is about 26214; the extra 1 leaves room for rounding.
        EXPECT_LE(*std::max_element(pcm16.begin(), pcm16.end()), 32767 * 0.8 + 1) << c.name << " is not clipped";
    }
}

TEST(ClipCatalogTest, SoundsAreTheSameOnEveryRunAndTunesDiffer) {
    // Samples are compared exactly, so synthesis must not depend on a clock or on a random seed
    // that changes.
    EXPECT_EQ(synthesizeClip("sound3")->samples, synthesizeClip("sound3")->samples);
    EXPECT_NE(synthesizeClip("jeu1")->samples.size(), synthesizeClip("jeu2")->samples.size());
    EXPECT_FALSE(synthesizeClip("nothing"));
}

} // namespace
} // namespace semailles::platform::synth
