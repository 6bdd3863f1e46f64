/*
 * Turns the program's arguments into a CommandLine and holds the help text that describes them.
 * The parser walks the arguments once, each option taking its value from the next one, and stops
 * at the first it cannot accept, with the reason in error. Rules between options are checked after
 * the walk, so their order does not matter. Callers have to look at error before relying on the
 * other fields, which may be partly filled.
 */
#include "app/game/command_line.h"

#include <charconv>

namespace semailles::app {

namespace {

// Accepts a whole decimal number and nothing else: "12x", " 12", "+12", an empty text and a value
// too large for long long all give nullopt. "-1" is read, and the callers' range checks refuse it.
std::optional<long long> parseNumber(const std::string& text) {
    long long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace

// Expects the arguments without the program name, which would be refused as an unknown option. An
// option given twice keeps its last value.
CommandLine parseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    // Needed because pace has a default of 20: the field alone cannot tell whether --pace was
    // given.
    bool paceGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            line.help = true;
        } else if (arg == "--version") {
            line.version = true;
        } else if (arg == "--text") {
            line.text = true;
        } else if (arg == "--autoplay") {
            line.autoplay = true;
        } else if (arg == "--rooms") {
            // The bounds test comes first, so args[i + 1] is read only when it exists. rfind from
            // position 0 is a prefix test.
            if (i + 1 >= args.size() ||
                (args[i + 1].rfind("ws://", 0) != 0 && args[i + 1].rfind("wss://", 0) != 0)) {
                line.error = "--rooms needs a ws:// or wss:// address";
                return line;
            }
            // The increment steps over the value, which the loop would otherwise read as an
            // option.
            line.rooms = args[++i];
            line.roomsGiven = true;
        } else if (arg == "--data-dir") {
            if (i + 1 >= args.size()) {
                line.error = "--data-dir needs a folder";
                return line;
            }
            line.dataDir = args[++i];
        } else if (arg == "--selfplay" || arg == "--seed") {
            const bool matches = arg == "--selfplay";
            std::optional<long long> n;
            if (i + 1 < args.size()) n = parseNumber(args[i + 1]);
            // A missing value and an unreadable one both leave n empty and get the same message.
            // The limits also keep the casts below exact: a million fits an int, and 4294967295 is
            // the largest uint32_t.
            if (!n || *n < (matches ? 1 : 0) || *n > (matches ? 1'000'000 : 0xFFFFFFFFLL)) {
                line.error = matches ? "--selfplay needs a number of matches from 1 to 1000000"
                                     : "--seed needs a number from 0 to 4294967295";
                return line;
            }
            ++i;
            if (matches)
                line.selfplay = static_cast<int>(*n);
            else
                line.rngSeed = static_cast<std::uint32_t>(*n);
        } else if (arg == "--jobs") {
            std::optional<long long> n;
            if (i + 1 < args.size()) n = parseNumber(args[i + 1]);
            if (!n || *n < 1 || *n > 256) {
                line.error = "--jobs needs a number of threads from 1 to 256";
                return line;
            }
            line.jobs = static_cast<int>(*n);
            ++i;
        } else if (arg == "--screenshot" || arg == "--scene" || arg == "--trace" || arg == "--script") {
            // Whatever follows is taken as the value, even when it looks like an option: "--scene
            // --text" opens a scene named "--text".
            if (i + 1 >= args.size()) {
                line.error = arg + (arg == "--scene" ? " needs a scene name" : " needs a file");
                return line;
            }
            // All four fields are optional strings, so one reference can stand for the chosen one,
            // and the assignment below marks it as given. A new option in this branch needs its
            // own case here, or it would land in screenshot.
            auto& value = arg == "--scene"    ? line.scene
                          : arg == "--trace"  ? line.trace
                          : arg == "--script" ? line.script
                                              : line.screenshot;
            value = args[++i];
        } else if (arg == "--pace") {
            std::optional<long long> n;
            if (i + 1 < args.size()) n = parseNumber(args[i + 1]);
            if (!n || *n < 1 || *n > 1000) {
                line.error = "--pace needs a number from 1 to 1000";
                return line;
            }
            // The field is a double, but only whole numbers get here: "2.5" is refused by
            // parseNumber.
            line.pace = static_cast<double>(*n);
            paceGiven = true;
            ++i;
        } else if (arg == "--frames") {
            std::optional<long long> n;
            if (i + 1 < args.size()) n = parseNumber(args[i + 1]);
            if (!n || *n < 1 || *n > 100'000) {
                line.error = "--frames needs a number from 1 to 100000";
                return line;
            }
            line.frames = static_cast<int>(*n);
            ++i;
        } else {
            line.error = "unknown option '" + arg + "'";
            return line;
        }
    }
    // Checked after the loop so that "--jobs 4 --selfplay 10" is as good as the other order. If
    // this rule and the next are both broken, the message about --pace is the one kept.
    if (line.jobs && !line.selfplay) line.error = "--jobs goes with --selfplay";
    if (paceGiven && !(line.script && line.roomsGiven)) line.error = "--pace goes with --script and --rooms";
    return line;
}

// Returns a string literal, so the caller has nothing to free. The limits and defaults in it
// repeat those of the parser and of CommandLine, and have to be changed along with them.
const char* usage() {
    return "usage: semailles [--text] [--data-dir DIR] [--scene NAME] [--trace FILE]\n"
           "       semailles --selfplay N [--seed S] [--jobs J]\n"
           "       semailles --screenshot FILE [--scene NAME] [--frames N] [--autoplay]\n"
           "       semailles --script FILE|- [--data-dir DIR] [--seed S] [--scene NAME] [--autoplay]\n"
           "                 [--rooms URL [--pace K]]\n"
           "  --text          play in this terminal (chosen by itself when there is no display)\n"
           "  --scene NAME    open this screen first (e.g. \"Main Menu\", Map, Niveau, Jeu)\n"
           "  --script FILE   play the commands of FILE (- for standard input) headless on virtual time,\n"
           "                  one outcome a line (docs/scripting.md); settings in memory without --data-dir\n"
           "  --screenshot F  run N frames (--frames, default 1) and write the picture to the PNG file F\n"
           "  --autoplay      the hint plays your side of every match (e.g. for --screenshot)\n"
           "  --trace FILE    append to FILE a line for each screen shown (its buttons and holes with\n"
           "                  their positions) and for each change of the match (counts, who plays)\n"
           "  --rooms URL     the room service of online matches (default ws://127.0.0.1:9090/); with\n"
           "                  --script, the script plays against the real network services (this room\n"
           "                  service and the backend of $SEMAILLES_URL_JOUEUR)\n"
           "  --pace K        such a script's virtual time runs at most K times as fast as real time\n"
           "                  (1 to 1000, default 20), so that the other player's messages come in time\n"
           "  --data-dir DIR  keep settings and saved files in DIR\n"
           "                  (default: $SEMAILLES_DATA_DIR, else $XDG_DATA_HOME/semailles,\n"
           "                  else ~/.local/share/semailles)\n"
           "  --selfplay N    play N matches headless, the hint against the computer, and print them\n"
           "  --seed S        the rng seed of --selfplay and --script (default 1)\n"
           "  --version       print the version\n"
           "  --jobs J        --selfplay with each match on its own (match I seeded S + I), on J threads;\n"
           "                  the lines are the same whatever J\n";
}

} // namespace semailles::app
