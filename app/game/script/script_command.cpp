/*
 * Turns one line of a play script into a typed command or an error message, without running
 * anything. The line is trimmed and cut into a verb and the rest, and a chain of tests on the verb
 * checks the arguments. A branch either returns or lets the line fall through to the unknown
 * command error at the end. Numbers must fill their whole word, so trailing characters are
 * refused. No state is kept between lines.
 */
#include "app/game/script/script_command.h"

#include "app/game/terminal/board_view.h"
#include "board/room_protocol.h"

#include <charconv>
#include <cmath>

namespace semailles::app {

namespace {

// Carriage returns count as blanks, so a script with Windows line ends reads the same: "  back \r"
// gives "back". Text made only of blanks gives an empty string.
std::string trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The first word and the rest, trimmed.
std::pair<std::string, std::string> split(const std::string& text) {
    // Only the first space cuts, and a tab does not. "type Name two words" gives "type" and "Name
    // two words"; a second split then takes the name off.
    const auto space = text.find(' ');
    if (space == std::string::npos) return {text, {}};
    return {text.substr(0, space), trim(text.substr(space + 1))};
}

// Reads a duration from 0 to 1e6 inclusive. from_chars also accepts "inf" and "nan", hence the
// isfinite test, and "5s" is refused because the parse stops before the end.
std::optional<double> seconds(const std::string& text) {
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0 ||
        value > 1e6)
        return std::nullopt;
    return value;
}

// "NAME within SECONDS" or "NAME": the name and the time allowed.
std::optional<std::pair<std::string, double>> withTimeout(const std::string& rest) {
    // The last " within " counts, so a name may hold that word: "A within B within 5" gives "A
    // within B" and 5. The 8 below is the length of " within ".
    const auto at = rest.rfind(" within ");
    if (at == std::string::npos) return std::pair{rest, kDefaultWithin};
    auto within = seconds(trim(rest.substr(at + 8)));
    if (!within) return std::nullopt;
    return std::pair{trim(rest.substr(0, at)), *within};
}

// Leaves the command empty and sets the error; a blank line or a comment leaves both empty, which
// is how a caller tells them apart.
ParsedLine fail(std::string why) {
    return {std::nullopt, std::move(why)};
}

} // namespace

ParsedLine parseScriptLine(const std::string& raw) {
    using namespace command;
    const std::string line = trim(raw);
    if (line.empty() || line.front() == '#') return {};
    auto [verb, rest] = split(line);
    if (verb == "press") {
        if (rest.empty()) return fail("press needs a control's name");
        return {Press{rest}, {}};
    }
    if (verb == "hole") {
        // The script leaves out the prefix of the object's name: "H03" is looked up as "TrouH03".
        auto name = holeInCommand("Trou" + rest);
        if (!name) return fail("hole needs a hole such as H03 or IA17");
        return {Hole{*name}, {}};
    }
    if (verb == "type") {
        // The field's name ends at the first space, so it cannot hold one; the text can, and may
        // be empty.
        auto [name, text] = split(rest);
        if (name.empty()) return fail("type needs a field's name and a text");
        return {Type{name, text}, {}};
    }
    // These verbs take no argument. With one, as in "quit now", no test matches and the line ends
    // as an unknown command.
    if (verb == "back" && rest.empty()) return {Back{}, {}};
    if (verb == "show" && rest.empty()) return {Show{}, {}};
    if (verb == "screen" && rest.empty()) return {Screen{}, {}};
    if (verb == "quit" && rest.empty()) return {Quit{}, {}};
    if (verb == "match" && rest.empty()) return {Match{}, {}};
    if (verb == "room" && rest.empty()) return {Room{}, {}};
    if (verb == "cut" && rest.empty()) return {Cut{}, {}};
    if (verb == "restore" && rest.empty()) return {Restore{}, {}};
    if (verb == "wait") {
        auto s = seconds(rest);
        if (!s) return fail("wait needs a number of seconds");
        return {Wait{*s}, {}};
    }
    if (verb == "until") {
        auto [what, target] = split(rest);
        // The time is taken off before the kind of wait is looked at, so a bad number is reported
        // first, even when the kind is unknown too.
        auto named = withTimeout(target);
        if (!named) return fail("within needs a number of seconds");
        if (what == "screen" && !named->first.empty()) return {UntilScreen{named->first, named->second}, {}};
        if (what == "shown" && !named->first.empty()) return {UntilShown{named->first, named->second}, {}};
        if (what == "enabled" && !named->first.empty())
            return {UntilEnabled{named->first, named->second}, {}};
        if (what == "chat" && !named->first.empty()) return {UntilChat{named->first, named->second}, {}};
        if (what == "text") {
            // "until text Score 12 within 5" arrives here as "Score 12" and becomes name "Score",
            // text "12", 5 seconds. The text may be empty, the name may not.
            auto [name, text] = split(named->first);
            if (!name.empty()) return {UntilText{name, text, named->second}, {}};
        }
        return fail("until needs 'screen NAME', 'shown NAME', 'enabled NAME', 'text NAME TEXT' or 'chat LINE'");
    }
    if (verb == "watch") {
        auto named = withTimeout(rest);
        if (!named) return fail("within needs a number of seconds");
        if (named->first.empty()) return fail("watch needs a friend's name");
        return {Watch{named->first, named->second}, {}};
    }
    if (verb == "setting") {
        // The rest of the line: some keys hold spaces (a zone's name).
        if (rest.empty()) return fail("setting needs a key");
        return {Setting{rest}, {}};
    }
    if (verb == "set") {
        // The key ends at the first space, so unlike in "setting" it cannot hold one. The value is
        // all that follows the type, and may hold spaces.
        auto [key, typed] = split(rest);
        auto [type, value] = split(typed);
        std::optional<ValueType> kind;
        if (type == "int") kind = ValueType::Int;
        if (type == "float") kind = ValueType::Float;
        if (type == "text") kind = ValueType::Text;
        if (key.empty() || !kind) return fail("set needs a key, int|float|text and a value");
        // The number is only checked here; Set keeps the value as text. Parsing into a wider type
        // lets 2147483648 be read, then refused by the range test.
        if (*kind == ValueType::Int) {
            long long n = 0;
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
            if (ec != std::errc() || end != value.data() + value.size() || n < INT32_MIN || n > INT32_MAX)
                return fail("set " + key + " int needs a 32-bit integer");
        }
        if (*kind == ValueType::Float) {
            // Parsing straight into a float makes a value too large for one, such as 1e39, an
            // error. An empty value fails as well.
            float f = 0;
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), f);
            if (ec != std::errc() || end != value.data() + value.size() || !std::isfinite(f))
                return fail("set " + key + " float needs a number");
        }
        return {Set{key, *kind, value}, {}};
    }
    if (verb == "screenshot") {
        if (rest.empty()) return fail("screenshot needs a PNG file");
        return {Screenshot{rest}, {}};
    }
    // Another direction falls through to the unknown command error.
    if (verb == "swipe" && (rest == "left" || rest == "right")) return {Swipe{rest == "left"}, {}};
    if (verb == "picture") {
        if (rest.empty()) return fail("picture needs an object's name");
        return {Picture{rest}, {}};
    }
    if (verb == "text") {
        if (rest.empty()) return fail("text needs an object's name");
        return {PrintText{rest}, {}};
    }
    if (verb == "chat") {
        if (rest.empty()) return fail("chat needs a text");
        return {Chat{rest}, {}};
    }
    if (verb == "chat-phrase") {
        int n = 0;
        auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
        if (ec != std::errc() || end != rest.data() + rest.size() || n < 1 || n > board::room::kChatPhrases)
            return fail(std::string("chat-phrase needs a phrase's number, 1 to ").append(std::to_string(board::room::kChatPhrases)));
        return {ChatPhrase{n}, {}};
    }
    if (verb == "chat-lines" && rest.empty()) return {ChatLines{}, {}};
    // "on" keeps the default depth of 0. This test must come before the next one, which would
    // refuse both words for want of a depth.
    if (verb == "autoplay" && (rest == "on" || rest == "off")) return {Autoplay{rest == "on"}, {}};
    if (verb == "autoplay") {
        // "depth 4" gives "depth" and "4", and so turns autoplay on with a search of 4 plies. A
        // bare "autoplay" leaves both empty and is refused.
        auto [how, plies] = split(rest);
        int depth = 0;
        auto [end, ec] = std::from_chars(plies.data(), plies.data() + plies.size(), depth);
        if (how != "depth" || ec != std::errc() || end != plies.data() + plies.size() || depth < 1 ||
            depth > kDeepestAutoplay)
            return fail("autoplay needs on, off or depth 1.." + std::to_string(kDeepestAutoplay));
        return {Autoplay{true, depth}, {}};
    }
    return fail("unknown command '" + line + "'");
}

} // namespace semailles::app
