/*
 * Runs RecordingAudio on a clock set by hand, with every clip given a length of two seconds, so
 * the moment a clip ends can be worked out instead of waited for.
 */
#include "platform/audio/recording_audio.h"

#include <gtest/gtest.h>

namespace semailles::platform {
namespace {

class RecordingAudioTest : public ::testing::Test {
protected:
    RecordingAudioTest() { audio.setTimeSource([this] { return now; }); }
    Micros now = 0;
    RecordingAudio audio{[](const std::string&) { return toMicros(2); }};
};

TEST_F(RecordingAudioTest, AClipEndsAfterItsLengthOfRunningTime) {
    auto s = audio.createSource();
    audio.play(s, "a", false);
    now = toMicros(1);
    audio.pause(s); // paused time does not count
    now = toMicros(5);
    EXPECT_TRUE(audio.isPlaying(s));
    EXPECT_FALSE(audio.audible(s));
    audio.unpause(s);
    audio.setPausedAll(true);
    // One second was heard before the pause, and none between the unpause at 5 and the global
    // pause, so one second is left when sound resumes at 9 and the clip ends at 10.
    now = toMicros(9);
    EXPECT_TRUE(audio.isPlaying(s));
    audio.setPausedAll(false);
    now = toMicros(9.999);
    EXPECT_TRUE(audio.audible(s));
    now = toMicros(10);
    EXPECT_FALSE(audio.isPlaying(s));
}

TEST_F(RecordingAudioTest, LoopsNeverEndAndStopEndsEverything) {
    auto s = audio.createSource();
    audio.play(s, "a", true);
    audio.playOneShot(s, "b");
    now = toMicros(60);
    EXPECT_TRUE(audio.isPlaying(s));
    audio.stop(s);
    EXPECT_FALSE(audio.isPlaying(s));
    EXPECT_EQ(audio.clipsPlayed(s), (std::vector<std::string>{"a", "b"}));
}

TEST_F(RecordingAudioTest, UnknownSourcesAreIgnored) {
    AudioSourceId gone = audio.createSource();
    audio.destroySource(gone);
    audio.play(gone, "a", false);
    audio.setVolume(gone, 0.5f);
    EXPECT_FALSE(audio.isPlaying(gone));
    // The empty log also shows that creating and destroying a source add no event.
    EXPECT_TRUE(audio.events().empty());
}

} // namespace
} // namespace semailles::platform
