/*
 * Turns a finished match into a text of bracketed tags followed by numbered moves, and reads such
 * a text back. Reading goes in two stages: Reader takes the lines in file order, storing tags as
 * raw text and moves as holes, then finish() interprets the tags and replays the moves from the
 * start grids. The first fault met stops the reading and comes back as a line number, a kind of
 * problem and a one-line reason. The small text helpers come in pairs, one writing a form that the
 * other must be able to read.
 */
#include "history/match_text.h"

#include "history/record_names.h"
#include "history/replay.h"

#include <cctype>
#include <charconv>
#include <map>
#include <sstream>

namespace semailles::history {

namespace {

// Control characters would break the line structure; a name too long is cut at a character boundary.
std::string cleanName(std::string_view name) {
    std::string out;
    for (char c : name)
        out += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? ' ' : c;
    if (out.size() > kMaxNameBytes) {
        std::size_t cut = kMaxNameBytes;
        // out[cut] is the first byte to be dropped. While it is a UTF-8 continuation byte
        // (10xxxxxx) the cut would split a character, so it moves back to that character's lead
        // byte and the whole character goes.
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80)
            --cut;
        out.resize(cut);
    }
    return out;
}

// Outside text echoed in a reason, cut short: a reason is one line, whatever the file holds.
std::string shown(std::string_view text) {
    constexpr std::size_t kShown = 40;
    // Appended rather than "x" + ...: GCC 12 at -O3 reports a false -Wrestrict inside the latter.
    if (text.size() <= kShown) return std::string("'").append(text).append("'");
    // Text of 40 bytes or fewer is shown whole. Longer text is cut at byte 40, or a little earlier
    // so as not to split a UTF-8 character, and the dots go inside the quotes.
    std::size_t cut = kShown;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return std::string("'").append(text.substr(0, cut)).append("...'");
}

// The inverse of the unescaping in parseTag: only the double quote and the backslash get a
// backslash before them, and parseTag refuses any other escape. The two must change together.
std::string quoted(std::string_view value) {
    std::string out = "\"";
    for (char c : value) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + '"';
}

// Joins the counts with commas in toScan order, the order parseGrid hands back to fromScan, so a
// written grid reads back hole for hole.
std::string gridText(const board::HalfBoard& grid) {
    std::string out;
    for (const auto n : grid.toScan())
        // Appended rather than "x" + ...: GCC 12 at -O3 reports a false -Wrestrict inside the latter.
        out.append(out.empty() ? "" : ",").append(std::to_string(n));
    return out;
}

std::string pairText(const std::array<int, 2>& values) {
    return std::to_string(values[0]) + "-" + std::to_string(values[1]);
}

// Accepts a number only if it fills the whole text: empty text, spaces, a leading '+', trailing
// characters and values too big for long long all give nullopt. A leading '-' is accepted, so each
// caller checks the lower bound itself.
std::optional<long long> wholeNumber(std::string_view text) {
    long long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Why reading stopped. The line is 0 when no single line is to blame, as for a missing tag.
struct Refusal {
    int line;
    MatchTextProblem problem;
    std::string reason;
};

// One tag line: [Name "value"], then nothing but a comment.
struct Tag {
    std::string name;
    std::string value;
};

// Expects line to begin with '[', which the caller has checked, and so starts at index 1. Each
// return of nullopt sets why first; on success why is left alone.
std::optional<Tag> parseTag(std::string_view line, std::string& why) {
    std::size_t i = 1;
    Tag tag;
    while (i < line.size() && std::isalnum(static_cast<unsigned char>(line[i])))
        tag.name += line[i++];
    if (tag.name.empty()) {
        why = "a tag needs a name after '['";
        return std::nullopt;
    }
    while (i < line.size() && line[i] == ' ')
        ++i;
    if (i >= line.size() || line[i] != '"') {
        why = "the tag " + shown(tag.name) + " needs a value in double quotes";
        return std::nullopt;
    }
    for (++i;; ++i) {
        if (i >= line.size()) {
            why = "the value of " + shown(tag.name) + " has no closing quote";
            return std::nullopt;
        }
        const char c = line[i];
        if (c == '"') break;
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            why = "the value of " + shown(tag.name) + " holds a control character";
            return std::nullopt;
        }
        // Steps over the backslash so that the character after it is the one appended below. An
        // escaped quote therefore never reaches the test that ends the value.
        if (c == '\\') {
            if (i + 1 >= line.size() || (line[i + 1] != '"' && line[i + 1] != '\\')) {
                why = "the value of " + shown(tag.name) + " has a '\\' that is not \\\" or \\\\";
                return std::nullopt;
            }
            ++i;
        }
        tag.value += line[i];
    }
    ++i;
    while (i < line.size() && line[i] == ' ')
        ++i;
    if (i >= line.size() || line[i] != ']') {
        why = "the tag " + shown(tag.name) + " needs a ']' after its value";
        return std::nullopt;
    }
    ++i;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
        ++i;
    // Only a ';' comment may follow the bracket, so a second tag or a move on the same line is
    // refused rather than dropped unnoticed.
    if (i < line.size() && line[i] != ';') {
        why = "text after the tag " + shown(tag.name);
        return std::nullopt;
    }
    return tag;
}

std::optional<board::HalfBoard> parseGrid(std::string_view text, std::string& why) {
    std::array<board::HalfBoard::Count, board::kHoles> counts{};
    std::size_t fields = 0;
    for (;;) {
        const std::size_t comma = text.find(',');
        const std::string_view field = text.substr(0, comma);
        // An empty field is not a number, so empty text, a doubled comma and a trailing comma are
        // all refused here. The upper bound applies to one hole; build() checks the sum of both
        // grids.
        const auto n = wholeNumber(field);
        if (!n || *n < 0 || *n > kMaxSeeds) {
            why = shown(field) + " is not a seed count (0 to " + std::to_string(kMaxSeeds) + ")";
            return std::nullopt;
        }
        // Must come before the store below: a seventeenth field would otherwise be written past
        // the end of counts.
        if (fields == board::kHoles) {
            why = "a grid has 16 counts, this one more";
            return std::nullopt;
        }
        counts[fields++] = static_cast<board::HalfBoard::Count>(*n);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    if (fields != board::kHoles) {
        why = "a grid has 16 counts, this one " + std::to_string(fields);
        return std::nullopt;
    }
    return board::HalfBoard::fromScan(counts);
}

// Splits at the first '-', so "40-24" gives 40 and 24. In "-5-3" the part before the dash is
// empty, and in "5--3" the second part reads as -3; both are refused. The upper limit keeps the
// values within int for the casts.
std::optional<std::array<int, 2>> parsePair(std::string_view text, std::string& why) {
    const std::size_t dash = text.find('-');
    const auto a = wholeNumber(text.substr(0, dash));
    const auto b = dash == std::string_view::npos ? std::nullopt : wholeNumber(text.substr(dash + 1));
    constexpr long long kMax = 1'000'000'000;
    if (!a || !b || *a < 0 || *b < 0 || *a > kMax || *b > kMax) {
        why = shown(text) + " is not two whole numbers joined by '-', as 40-24";
        return std::nullopt;
    }
    return std::array<int, 2>{static_cast<int>(*a), static_cast<int>(*b)};
}

// The record being read, and where each of its parts came from.
class Reader {
  public:
    // Takes the next line of the file; nullopt means it was accepted or had nothing to read. Lines
    // must come in file order, because move numbers and the rule on tags depend on what was read
    // before. Dropping a final carriage return lets files with CRLF line ends read the same.
    std::optional<Refusal> line(int number, std::string_view text) {
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        const std::size_t first = text.find_first_not_of(" \t");
        if (first == std::string_view::npos) return std::nullopt;
        text.remove_prefix(first);
        if (text[0] == ';') return std::nullopt;
        if (text[0] == '[') {
            // moveLines_ gains an entry with each hole read, so the first hole closes the tag
            // section.
            if (!moveLines_.empty())
                return Refusal{number, MatchTextProblem::Syntax, "a tag after the moves"};
            std::string why;
            auto tag = parseTag(text, why);
            if (!tag) return Refusal{number, MatchTextProblem::Syntax, why};
            if (tags_.count(tag->name))
                return Refusal{number, MatchTextProblem::Syntax,
                               "the tag " + shown(tag->name) + " is given twice"};
            // The value is kept as text with its line and is interpreted only in build(), so tags
            // may come in any order and a late refusal can still name the right line. A
            // well-formed tag that build() does not ask for has no effect.
            tags_[tag->name] = {number, tag->value};
            return std::nullopt;
        }
        return moveLine(number, text.substr(0, text.find(';')));
    }

    // To be called once, after the last line: it moves the record out of the reader.
    MatchTextRead finish() {
        if (auto refusal = build()) return {std::nullopt, {refusal->line, refusal->problem, refusal->reason}};
        return {std::move(record_), {}};
    }

  private:
    struct Value {
        int line;
        std::string text;
    };

    std::optional<Refusal> moveLine(int number, std::string_view text) {
        std::size_t i = 0;
        while (i < text.size()) {
            if (text[i] == ' ' || text[i] == '\t') {
                ++i;
                continue;
            }
            // An annotation must close on the line where it opens, as each line is scanned
            // separately.
            if (text[i] == '{') {
                const std::size_t close = text.find('}', i);
                if (close == std::string_view::npos)
                    return Refusal{number, MatchTextProblem::Syntax, "an annotation '{' without its '}'"};
                i = close + 1;
                continue;
            }
            // A '{' also ends a token, so "TrouH10{good}" is a hole followed by an annotation. The
            // character at i is none of the three delimiters, so the token has at least one
            // character, which moveToken relies on when it calls back().
            std::size_t end = text.find_first_of(" \t{", i);
            if (end == std::string_view::npos) end = text.size();
            const std::string_view token = text.substr(i, end - i);
            i = end;
            if (auto refusal = moveToken(number, token)) return refusal;
        }
        return std::nullopt;
    }

    // "N." before the first hole of a pair of moves.
    std::optional<Refusal> moveNumber(int number, std::string_view token) {
        const auto n = wholeNumber(token.substr(0, token.size() - 1));
        // Two moves share a number. After 4 moves the next number must be 3 (4 / 2 + 1); after 5
        // moves the pair is half done and any number is refused. Numbers may be left out, since
        // nothing demands one before a hole.
        const std::size_t expected = record_.moves.size() / 2 + 1;
        if (!n || record_.moves.size() % 2 != 0 || *n != static_cast<long long>(expected))
            return Refusal{number, MatchTextProblem::Syntax,
                           shown(token) + " where the move number " + std::to_string(expected) +
                               ". or a hole was expected"};
        return std::nullopt;
    }

    std::optional<Refusal> moveToken(int number, std::string_view token) {
        // "1.TrouH10", as chess players write "1.e4": the number, then the hole.
        if (const std::size_t dot = token.find('.');
            dot != std::string_view::npos && dot + 1 < token.size()) {
            if (auto refusal = moveNumber(number, token.substr(0, dot + 1))) return refusal;
            token.remove_prefix(dot + 1);
        }
        if (token.back() == '.') return moveNumber(number, token);
        const auto hole = board::parseHoleName(token);
        if (!hole)
            return Refusal{number, MatchTextProblem::Syntax,
                           shown(token) + " is not a hole name (TrouH00 to TrouH17, "
                                          "TrouIA00 to TrouIA17)"};
        if (record_.moves.size() >= kMaxMoves)
            return Refusal{number, MatchTextProblem::Syntax,
                           "more than " + std::to_string(kMaxMoves) + " moves"};
        record_.moves.push_back(*hole);
        // Kept in step with record_.moves: entry i is the line of move i, which lets build() point
        // a fault found later at its line.
        moveLines_.push_back(number);
        return std::nullopt;
    }

    // Null when the file does not give the tag. The pointer leads into tags_ and stays valid
    // through build(), which adds no tags.
    const Value* tag(const char* name) const {
        auto it = tags_.find(name);
        return it == tags_.end() ? nullptr : &it->second;
    }

    // An absent tag leaves into as it was, so the default in MatchRecord stands. A tag that is
    // present but cannot be parsed is refused at its own line, with expected ending the reason.
    template <class T, class Parse>
    std::optional<Refusal> optionalTag(const char* name, T& into, Parse parse, std::string_view expected) {
        const Value* value = tag(name);
        if (!value) return std::nullopt;
        auto parsed = parse(value->text);
        if (!parsed)
            return Refusal{value->line, MatchTextProblem::Value,
                           std::string(name) + " is " + shown(value->text) + ", not " +
                               std::string(expected)};
        into = *parsed;
        return std::nullopt;
    }

    // Fills the record from the tags and checks it against the moves. The order matters: the
    // replay needs the variant, both start grids and the swap, and the Seeds check needs the
    // replay's last position.
    std::optional<Refusal> build() {
        if (const Value* format = tag("Format")) {
            const auto n = wholeNumber(format->text);
            if (!n || *n < 1)
                return Refusal{format->line, MatchTextProblem::Value,
                               "Format is " + shown(format->text) + ", not a version number"};
        }
        if (const Value* date = tag("Date")) record_.date = date->text;
        for (const auto& [name, side] : {std::pair{"Humain", 0}, std::pair{"Bot", 1}}) {
            if (const Value* value = tag(name)) {
                // Counted after unescaping, and in bytes. The writer cuts names to the same bound,
                // so a name it wrote passes here.
                if (value->text.size() > kMaxNameBytes)
                    return Refusal{value->line, MatchTextProblem::Value,
                                   std::string(name) + " is longer than " + std::to_string(kMaxNameBytes) +
                                       " bytes"};
                record_.names[static_cast<std::size_t>(side)] = value->text;
            }
        }
        std::optional<Refusal> refusal;
        // Each step runs only while nothing has been refused, so the first bad tag in this order
        // is the one reported.
        if (!refusal) refusal = optionalTag("Kind", record_.kind, parseKind, "a kind of match");
        if (!refusal) refusal = optionalTag("Layout", record_.plan, parsePlan, "a layout");
        if (!refusal) refusal = optionalTag("Local", record_.local, board::parseSide, "humain or bot");
        if (!refusal) refusal = optionalTag("First", record_.first, board::parseSide, "humain or bot");
        if (refusal) return refusal;

        const Value* variant = tag("Variant");
        if (!variant) return Refusal{0, MatchTextProblem::Missing, "the Variant tag is missing"};
        if ((refusal = optionalTag("Variant", record_.variant, parseVariant, "Avion or NdiriNaMo")))
            return refusal;
        for (const auto& [name, side] : {std::pair{"StartHumain", 0}, std::pair{"StartBot", 1}}) {
            const Value* value = tag(name);
            if (!value)
                return Refusal{0, MatchTextProblem::Missing, std::string("the ") + name + " tag is missing"};
            std::string why;
            auto grid = parseGrid(value->text, why);
            if (!grid) return Refusal{value->line, MatchTextProblem::Value, std::string(name) + ": " + why};
            record_.start[static_cast<std::size_t>(side)] = *grid;
            // Each count may be within the bound while the board as a whole is not, so the sum is
            // tested once a grid is stored; the pass for StartBot sees both grids.
            if (record_.start[0].total() + record_.start[1].total() > kMaxSeeds)
                return Refusal{value->line, MatchTextProblem::Value,
                               "the board holds more than " + std::to_string(kMaxSeeds) + " seeds"};
        }
        // Without a First tag the side of the first move is taken. With no moves either, the
        // record's default side remains.
        if (!tag("First") && !record_.moves.empty()) record_.first = record_.moves.front().side;
        if (const Value* first = tag("First");
            first && !record_.moves.empty() && record_.moves.front().side != record_.first)
            return Refusal{moveLines_.front(), MatchTextProblem::Inconsistent,
                           "the first move is not that of " + shown(first->text) + ", as First says"};

        // No move passes and none is played twice: after each move the turn goes to the other side.
        for (std::size_t i = 1; i < record_.moves.size(); ++i)
            if (record_.moves[i].side == record_.moves[i - 1].side) {
                const board::NamedHole& move = record_.moves[i];
                return Refusal{moveLines_[i], MatchTextProblem::OutOfTurn,
                               board::holeName(move.side, move.hole) + " is a second move of " +
                                   std::string(board::sideName(move.side)) + " in a row; it was " +
                                   std::string(board::sideName(board::other(move.side))) + "'s turn"};
            }

        // An absent Result and "none" both leave the winner empty. The winner and the scores are
        // taken as the file states them, without comparing them with the replay.
        if (const Value* result = tag("Result"); result && result->text != "none") {
            record_.winner = board::parseSide(result->text);
            if (!record_.winner)
                return Refusal{result->line, MatchTextProblem::Value,
                               "Result is " + shown(result->text) + ", not humain, bot or none"};
        }
        std::string why;
        if (const Value* scores = tag("Scores")) {
            auto pair = parsePair(scores->text, why);
            if (!pair) return Refusal{scores->line, MatchTextProblem::Value, "Scores: " + why};
            record_.scores = *pair;
        }

        if (const Value* swap = tag("Swap")) {
            const auto n = wholeNumber(swap->text);
            // 0 puts the swap before the first move, and the number of moves puts it after the
            // last. The sign is tested before the cast to an unsigned type, where a negative
            // number would turn into a huge one.
            if (!n || *n < 0 || *n > static_cast<long long>(record_.moves.size()))
                return Refusal{swap->line, MatchTextProblem::Value,
                               "Swap is " + shown(swap->text) + ", not a number of moves from 0 to " +
                                   std::to_string(record_.moves.size())};
            record_.swappedAfter = static_cast<std::size_t>(*n);
        }
        const Replay replay =
            replayMoves(record_.start, record_.moves, record_.variant, record_.swappedAfter);
        // refused is the index of the move that could not be played, so it finds both the move and
        // its line. The last position is the one that move met, from which the reason quotes the
        // seeds in its hole.
        if (replay.refused) {
            const auto& move = record_.moves[*replay.refused];
            return Refusal{moveLines_[*replay.refused], MatchTextProblem::Illegal,
                           board::holeName(move.side, move.hole) + " holds " +
                               std::to_string(replay.positions.back()[sideIndex(move.side)][move.hole]) +
                               " seed(s) there; a move needs at least two"};
        }
        const Position& end = replay.positions.back();
        const std::array<int, 2> seeds{end[0].total(), end[1].total()};
        if (const Value* value = tag("Seeds")) {
            auto pair = parsePair(value->text, why);
            if (!pair) return Refusal{value->line, MatchTextProblem::Value, "Seeds: " + why};
            // The tag only serves as a check on the moves: if it says 40-24 and the replay ends at
            // 38-26, the file is refused. The record takes the replayed counts, whether or not the
            // tag is there.
            if (*pair != seeds)
                return Refusal{value->line, MatchTextProblem::Inconsistent,
                               "Seeds says " + shown(value->text) + " but the moves leave " +
                                   pairText(seeds)};
        }
        record_.seeds = seeds;
        return std::nullopt;
    }

    MatchRecord record_;
    // The std::less<> comparator lets tag() and line() look a name up without first building a
    // std::string from a C string.
    std::map<std::string, Value, std::less<>> tags_;
    std::vector<int> moveLines_;
};

} // namespace

// Writes the tags first and then the moves, as the reader requires. The date and names go through
// cleanName because a line break or other control character in a value would make the text
// unreadable; quoted() escapes the rest.
std::string writeMatchText(const MatchRecord& record) {
    std::ostringstream out;
    auto tag = [&](std::string_view name, std::string_view value) {
        out << '[' << name << ' ' << quoted(value) << "]\n";
    };
    tag("Format", std::to_string(kMatchFormat));
    tag("Date", cleanName(record.date));
    tag("Kind", kindName(record.kind));
    // A map match is laid from the map's own random layouts, which no layout name says: its start grids do.
    if (record.kind != MatchKind::Map) tag("Layout", planName(record.plan));
    tag("Variant", variantName(record.variant));
    tag("Humain", cleanName(record.names[0]));
    tag("Bot", cleanName(record.names[1]));
    tag("First", board::sideName(record.first));
    tag("Local", board::sideName(record.local));
    tag("StartHumain", gridText(record.start[0]));
    tag("StartBot", gridText(record.start[1]));
    if (record.swappedAfter) tag("Swap", std::to_string(*record.swappedAfter));
    tag("Result", record.winner ? board::sideName(*record.winner) : "none");
    tag("Seeds", pairText(record.seeds));
    tag("Scores", pairText(record.scores));
    // One line for each pair of moves: three moves give "1." with two holes, then "2." with one.
    // The line break comes before the pair, so the first one leaves a blank line after the tags.
    for (std::size_t i = 0; i < record.moves.size(); i += 2) {
        out << '\n' << i / 2 + 1 << ". " << board::holeName(record.moves[i].side, record.moves[i].hole);
        if (i + 1 < record.moves.size())
            out << ' ' << board::holeName(record.moves[i + 1].side, record.moves[i + 1].hole);
    }
    out << '\n';
    return out.str();
}

MatchTextRead readMatchText(std::string_view text) {
    // Editors on some systems begin a UTF-8 file with a byte-order mark.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    if (text.size() > kMaxMatchFileBytes)
        return {std::nullopt,
                {0, MatchTextProblem::NotAMatchFile,
                 "the file is larger than " + std::to_string(kMaxMatchFileBytes) + " bytes"}};
    if (text.find('\0') != std::string_view::npos)
        return {std::nullopt, {0, MatchTextProblem::NotAMatchFile, "the file is not text"}};
    Reader reader;
    int number = 1;
    // Lines count from 1. The condition uses <= so that the text after the last line break is read
    // too, even when empty; at the end of the text start becomes size + 1 and the loop stops. An
    // empty file thus passes as one blank line and is refused in finish() for lack of a Variant.
    for (std::size_t start = 0; start <= text.size(); ++number) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        if (auto refusal = reader.line(number, text.substr(start, end - start)))
            return {std::nullopt, {refusal->line, refusal->problem, refusal->reason}};
        start = end + 1;
    }
    return reader.finish();
}

} // namespace semailles::history
