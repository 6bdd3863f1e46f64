#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace semailles::app {

struct CommandLine {
    std::optional<std::string> dataDir;
    bool text = false;
    bool help = false;
    bool version = false;
    std::optional<int> selfplay;           // matches to play headless
    std::uint32_t rngSeed = 1;             // for --selfplay and --script
    std::optional<int> jobs;               // --selfplay with each match on its own, on this many threads
    std::optional<std::string> screenshot; // a PNG file to draw the screen into, then exit
    std::optional<std::string> scene;      // the scene to open instead of the start screen
    int frames = 1;                        // frames run before the screenshot
    bool autoplay = false;                 // the hint plays the bottom side
    std::optional<std::string> trace;      // a file that gets one line per change of the match
    std::optional<std::string> script;     // commands to play headless on virtual time ("-": standard input)
    std::string rooms = "ws://127.0.0.1:9090/"; // the room service of online matches
    bool roomsGiven = false; // --rooms was given: a script plays against the real network services
    double pace = 20;        // a script on the network: virtual time at most this many times real time
    std::string error;                     // non-empty: the arguments could not be read
};

CommandLine parseCommandLine(const std::vector<std::string>& args);
const char* usage();

} // namespace semailles::app
