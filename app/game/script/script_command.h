#pragma once

#include <optional>
#include <string>
#include <variant>

namespace semailles::app {

// One line of a play script, read. Names may hold spaces where nothing follows them.
namespace command {
struct Press {
    std::string name;
};
struct Hole {
    std::string name;
}; // the hole's object name, "TrouH03"
struct Type {
    std::string name, text;
};
struct Back {};
struct Wait {
    double seconds;
};
struct UntilScreen {
    std::string name;
    double within;
};
struct UntilText {
    std::string name, text;
    double within;
};
struct UntilShown {
    std::string name;
    double within;
};
struct UntilEnabled {
    std::string name;
    double within;
}; // until the named control is shown and can be pressed
struct Show {};
struct Match {}; // prints the match's line, as the trace writes it
struct Room {};  // prints the room this device is in and its players
struct Screen {};
struct Setting {
    std::string key;
};
enum class ValueType { Int, Float, Text };
struct Set {
    std::string key;
    ValueType type;
    std::string value;
};
struct Autoplay {
    bool on;
    int depth = 0; // plies the lookahead searches for the player; 0 for the hint
};
struct Quit {};
struct Cut {};     // cuts the room service's connection as a failing network would
struct Restore {}; // gives the network back
struct Screenshot {
    std::string file;
};
struct Swipe {
    bool left;
};
struct Picture {
    std::string name;
}; // prints the picture the named object shows
struct PrintText {
    std::string name;
}; // prints the text the named object shows
struct Watch {
    std::string name;
    double within;
}; // on the friend screen, watches the match of that friend once they are in a room
struct Chat {
    std::string text;
}; // writes a text in the match's chat
struct ChatPhrase {
    int number; // 1 to the number of quick phrases, as the layer shows them
};
struct ChatLines {}; // prints the chat's lines as they show
struct UntilChat {
    std::string text; // what a line says after its sender's name: "Good luck!"
    double within;
};
} // namespace command

using ScriptCommand = std::variant<command::Press, command::Hole, command::Type, command::Back, command::Wait,
                                   command::UntilScreen, command::UntilText, command::Show, command::Screen,
                                   command::Setting, command::Set, command::Autoplay, command::Quit,
                                   command::Screenshot, command::Swipe, command::Picture, command::UntilShown,
                                   command::Match, command::Room, command::UntilEnabled, command::PrintText,
                                   command::Cut, command::Restore, command::Chat, command::ChatPhrase,
                                   command::ChatLines, command::UntilChat, command::Watch>;

struct ParsedLine {
    std::optional<ScriptCommand> command; // none for a blank line or a comment, or on error
    std::string error;                    // why the line could not be read
};

// The deepest search `autoplay depth` may ask for: deeper would take seconds a move.
inline constexpr int kDeepestAutoplay = 10;

// How long an `until` waits when the line does not say.
inline constexpr double kDefaultWithin = 60;

ParsedLine parseScriptLine(const std::string& line);

} // namespace semailles::app
