/*
 * Checks how program arguments become a CommandLine. Mistakes are reported through its error text,
 * which stays empty on success, so a caller must look at it before using the other fields. Beyond
 * single values, the tests pin defaults and options that are refused without their companions.
 */
#include "app/game/command_line.h"

#include <gtest/gtest.h>

namespace semailles::app {
namespace {

TEST(ScreenshotOptionsTest, ReadsFileSceneAndFrames) {
    CommandLine line = parseCommandLine({"--screenshot", "out.png", "--scene", "DemoPlateau", "--frames", "30"});
    EXPECT_EQ(line.error, "");
    EXPECT_EQ(line.screenshot, "out.png");
    EXPECT_EQ(line.scene, "DemoPlateau");
    EXPECT_EQ(line.frames, 30);
    // Without --frames a screenshot takes one frame, the smallest count accepted.
    EXPECT_EQ(parseCommandLine({"--screenshot", "a.png"}).frames, 1);
}

TEST(ScreenshotOptionsTest, RefusesMissingOrBadValues) {
    const std::vector<std::vector<std::string>> bad = {
        {"--screenshot"}, {"--scene"}, {"--trace"}, {"--frames"}, {"--frames", "0"}, {"--frames", "ten"}, {"--frames", "-3"},
    };
    for (const auto& args : bad) EXPECT_NE(parseCommandLine(args).error, "") << args.front();
}

TEST(TraceOptionTest, ReadsTheFileAndAutoplay) {
    CommandLine line = parseCommandLine({"--trace", "/tmp/t.log", "--text", "--autoplay"});
    EXPECT_EQ(line.error, "");
    EXPECT_TRUE(line.autoplay);
    EXPECT_EQ(line.trace, "/tmp/t.log");
    EXPECT_TRUE(line.text);
    // Trace stays unset when not asked for, so its presence alone tells whether to write one.
    EXPECT_FALSE(parseCommandLine({"--text"}).trace);
    EXPECT_FALSE(parseCommandLine({"--text"}).autoplay);
}

TEST(SelfplayOptionsTest, JobsGoWithSelfplay) {
    CommandLine line = parseCommandLine({"--selfplay", "40", "--seed", "5", "--jobs", "4"});
    EXPECT_EQ(line.error, "");
    EXPECT_EQ(line.selfplay, 40);
    EXPECT_EQ(line.jobs, 4);
    // Jobs has no value unless given, so the default is left to whoever runs the games.
    EXPECT_FALSE(parseCommandLine({"--selfplay", "3"}).jobs);
    // Jobs is refused without --selfplay, without a number, at zero and at 1000, which is above
    // the accepted limit.
    const std::vector<std::vector<std::string>> bad = {
        {"--jobs", "2"}, {"--selfplay", "3", "--jobs"}, {"--selfplay", "3", "--jobs", "0"},
        {"--selfplay", "3", "--jobs", "many"}, {"--selfplay", "3", "--jobs", "1000"},
    };
    for (const auto& args : bad) EXPECT_NE(parseCommandLine(args).error, "") << args.back();
}

TEST(RoomsOptionTest, TakesAWebSocketAddressAndRefusesOthers) {
    EXPECT_EQ(parseCommandLine({}).rooms, "ws://127.0.0.1:9090/");
    EXPECT_EQ(parseCommandLine({"--rooms", "wss://rooms.example.org/"}).rooms, "wss://rooms.example.org/");
    // Naming the type of the first element lets the loop deduce the list's type, so the second can
    // be plain braces.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--rooms"}, {"--rooms", "http://x/"}})
        EXPECT_EQ(parseCommandLine(bad).error, "--rooms needs a ws:// or wss:// address");
}

TEST(PaceOptionTest, PacesOnlyAScriptOnTheNetwork) {
    const CommandLine online =
        parseCommandLine({"--script", "s", "--rooms", "ws://127.0.0.1:1/", "--pace", "50"});
    EXPECT_EQ(online.error, "");
    // The address has a default, so its value cannot tell whether the player asked for the
    // network; this flag can.
    EXPECT_TRUE(online.roomsGiven);
    EXPECT_EQ(online.pace, 50);
    EXPECT_FALSE(parseCommandLine({"--script", "s"}).roomsGiven);
    // A networked script gets a pace of 20 when none is given.
    EXPECT_EQ(parseCommandLine({"--script", "s", "--rooms", "ws://127.0.0.1:1/"}).pace, 20);
    const std::vector<std::vector<std::string>> bad = {
        {"--script", "s", "--pace", "10"},                // in-memory services: nothing to pace for
        {"--rooms", "ws://127.0.0.1:1/", "--pace", "10"}, // no script
        {"--script", "s", "--rooms", "ws://127.0.0.1:1/", "--pace", "0"},
        {"--script", "s", "--rooms", "ws://127.0.0.1:1/", "--pace", "fast"},
        {"--script", "s", "--rooms", "ws://127.0.0.1:1/", "--pace"},
    };
    for (const auto& args : bad)
        EXPECT_NE(parseCommandLine(args).error, "") << args.back();
}

} // namespace
} // namespace semailles::app
