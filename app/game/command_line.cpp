#include "app/game/command_line.h"

namespace semailles::app {

CommandLine parseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            line.help = true;
        } else if (arg == "--text") {
            line.text = true;
        } else if (arg == "--data-dir") {
            if (i + 1 >= args.size()) {
                line.error = "--data-dir needs a folder";
                return line;
            }
            line.dataDir = args[++i];
        } else {
            line.error = "unknown option '" + arg + "'";
            return line;
        }
    }
    return line;
}

const char* usage() {
    return "usage: semailles [--text] [--data-dir DIR]\n"
           "  --text          play in this terminal\n"
           "  --data-dir DIR  keep settings and saved files in DIR\n"
           "                  (default: $SEMAILLES_DATA_DIR, else $XDG_DATA_HOME/semailles,\n"
           "                  else ~/.local/share/semailles)\n";
}

} // namespace semailles::app
