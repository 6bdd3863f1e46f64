/*
 * Answers the three games operations, each from a decoded form to a plain-text error or a JSON
 * reply. handle() picks the operation by path, and the operation reads its fields through Request,
 * which throws Refusal on bad input. Refusals, exhausted claim allowances and store failures all
 * end as replies in handle(), so the operations themselves just throw. Posting scores goes through
 * input checks, then the token's proof, then the allowance, and last the store.
 */
#include "server/backend/games_protocol.h"

#include "server/backend/form.h"
#include "server/backend/games_identity.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace semailles::backend {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kSignin = "/games/signin";
constexpr std::string_view kScores = "/games/scores";
constexpr std::string_view kBoard = "/games/board";

// Thrown by the readers below and turned into an answer by handle(); never leaves this file.
struct Refusal {
    int status;
    std::string message;
};

Reply text(int status, std::string message, std::string_view operation) {
    return Reply{status, "text/plain; charset=utf-8", std::move(message) + "\n", operation};
}

Reply json(const Json& value) {
    // Invalid UTF-8 in a stored name is replaced in the output; by default dump() would throw on
    // it. The operation is left empty here and filled in by handle().
    return Reply{200,
                 "application/json; charset=utf-8",
                 value.dump(-1, ' ', false, Json::error_handler_t::replace),
                 {}};
}

bool isIdCharacter(char c) {
    // Ranges are spelled out since isalnum would depend on the locale and must not be given a
    // negative char.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}

// Ids are plain words so that they read the same in every log, file and language.
std::string checkedId(std::string value, std::string_view what) {
    // The length is checked before the characters, so an empty id cannot pass the loop below
    // unnoticed.
    if (value.empty() || value.size() > GamesProtocol::Limits::id)
        throw Refusal{400, std::string(what) + " must be 1 to 64 characters"};
    for (char c : value)
        if (!isIdCharacter(c))
            throw Refusal{400, std::string(what) + " holds a character other than A-Z a-z 0-9 _ - ."};
    return value;
}

Json entry(const BoardEntry& e) {
    return Json{{"player", e.player}, {"score", e.score}, {"rank", e.rank}};
}

} // namespace

// Reads typed fields from a form, each failure being a 400 that names the field. It holds a
// reference to the form, so the form must outlive it, as it does in handle().
class GamesProtocol::Request {
  public:
    explicit Request(const Form& form) : form_(form) {}

    bool has(std::string_view field) const { return form_.find(field) != nullptr; }
    std::string text(std::string_view field, std::size_t maxBytes) const {
        const std::string* value = form_.find(field);
        if (!value) throw Refusal{400, "missing field " + std::string(field)};
        // Sizes are in bytes, so a name with accents reaches its limit with fewer characters.
        if (value->size() > maxBytes) throw Refusal{400, "field " + std::string(field) + " is too long"};
        return *value;
    }
    // A player's name: shown on every board, so no control characters and no spaces at its ends.
    std::string name() const {
        std::string value = text("name", Limits::name);
        // Must come before front() and back() below, which need a non-empty string.
        if (value.empty()) throw Refusal{400, "field name is empty"};
        // Without the cast, the bytes of accented letters would be negative where char is signed,
        // and be taken for control characters.
        for (char c : value)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
                throw Refusal{400, "field name holds a control character"};
        if (value.front() == ' ' || value.back() == ' ')
            throw Refusal{400, "field name starts or ends with a space"};
        return value;
    }
    int integer(std::string_view field, int min, int max) const {
        // Twelve bytes hold any 32-bit integer: the longest, -2147483648, has eleven.
        std::string value = text(field, 12);
        int n = 0;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
        // from_chars stops at the first character it cannot use, so "10x" parses as 10 and is
        // caught by the end check. A leading plus or space is refused, and a number too big for
        // int is reported here as not an integer.
        if (value.empty() || ec != std::errc() || end != value.data() + value.size())
            throw Refusal{400, "field " + std::string(field) + " is not an integer"};
        if (n < min || n > max) throw Refusal{400, "field " + std::string(field) + " is out of range"};
        return n;
    }

  private:
    const Form& form_;
};

bool GamesProtocol::handles(std::string_view path) {
    return path == kSignin || path == kScores || path == kBoard;
}

Reply GamesProtocol::handle(std::string_view path, std::string_view body) {
    // Any path but the first two is taken for the board, here and in the dispatch below, so
    // callers should ask handles() first.
    std::string_view operation = path == kSignin   ? "games.signin"
                                 : path == kScores ? "games.scores"
                                                   : "games.board";
    std::string error;
    auto form = Form::decode(body, error);
    if (!form) return text(400, error, operation);
    try {
        Request request(*form);
        Reply reply = path == kSignin ? signin(request) : path == kScores ? scores(request) : board(request);
        reply.operation = operation;
        return reply;
    } catch (const Refusal& refusal) {
        return text(refusal.status, refusal.message, operation);
    } catch (const ClaimRefused& refused) {
        // Keeps the status ClaimBounds chose: 400 for a score no board takes, 429 for too many
        // posts at once.
        return text(refused.status, refused.message, operation);
    } catch (const StoreError&) {
        // A 503 tells the client that its request was not at fault; the store's own message is not
        // passed on.
        return text(503, "store unavailable", operation);
    }
}

Reply GamesProtocol::signin(const Request& r) {
    // Claimed in the form an account of that name is stored in, so that the name proves that
    // account only: a look-alike of a claimed name is taken.
    auto name = names_.normalise(r.text("name", Limits::name));
    if (!name) throw Refusal{400, "field name holds nothing usable as a name"};
    // An empty claim counts as none, and is handed to the store as an empty string instead of a
    // hash.
    std::string claim = r.has("claim") ? r.text("claim", Limits::token) : std::string();
    // Made before the store is asked, which receives just its hash. The reply below is the one
    // place the token itself is given out, so a client that loses it needs its claim secret to get
    // another.
    std::string token = newGamesToken();
    if (!store_.claimGamesName({name->text, name->lookalikeKey, hashGamesToken(token),
                                claim.empty() ? std::string() : hashGamesToken(claim)}))
        throw Refusal{409, "name taken"};
    return json(Json{{"name", name->text}, {"token", token}});
}

Reply GamesProtocol::scores(const Request& r) {
    // Not normalised, unlike in signin(): the token is checked against the name exactly as sent.
    std::string name = r.name();
    // A missing token becomes an empty one, which fails the proof below with a 403, where a
    // missing name or posts field is a 400.
    std::string token = r.has("token") ? r.text("token", Limits::token) : std::string();
    // With exceptions off, bad JSON gives a discarded value, which is not an array and so is
    // refused by the next check.
    Json list = Json::parse(r.text("posts", Limits::postsText), nullptr, false);
    if (!list.is_array()) throw Refusal{400, "field posts is not a JSON array"};
    if (list.size() > Limits::posts) throw Refusal{400, "field posts holds more than 100 posts"};
    std::vector<ScorePost> posts;
    for (const Json& item : list) {
        // The contains() tests must come first: reading a missing key of a const object with [] is
        // undefined. A score written 5.0 is a float and is refused.
        if (!item.is_object() || !item.contains("id") || !item.contains("board") || !item.contains("score") ||
            !item["id"].is_string() || !item["board"].is_string() || !item["score"].is_number_integer())
            throw Refusal{400, "each post needs a text id, a text board and an integer score"};
        // An unsigned number too big for 64 signed bits turns negative here, 18446744073709551615
        // becoming -1, and is refused as below zero.
        auto score = item["score"].get<std::int64_t>();
        if (score < 0 || score > Limits::score) throw Refusal{400, "a score is out of range"};
        posts.push_back({checkedId(item["id"].get<std::string>(), "a post id"),
                         checkedId(item["board"].get<std::string>(), "a board id"), score});
    }
    // Checked after the input, as every operation does: a bad form is a 400 whoever sends it.
    if (!provesGamesName(store_, name, token)) throw Refusal{403, "not signed in under this name"};
    // Spent before anything is stored, so a refused batch leaves the boards as they were. At the
    // default rates a post costs 5000 / 8 = 625 ms and a new name starts with 3 * 8 = 24 posts, so
    // a first batch of 25 gets a 429.
    claims_.scorePosts(name, posts);
    return json(Json{{"accepted", store_.postScores(name, posts)}});
}

Reply GamesProtocol::board(const Request& r) {
    std::string id = checkedId(r.text("board", Limits::id), "field board");
    int count = r.integer("count", 1, Limits::count);
    // The name is optional and needs no token, as boards are open to read; without it the store
    // gets an empty name.
    std::string name = r.has("name") ? r.name() : std::string();
    BoardPage page = store_.readBoard(id, count, name);
    Json top = Json::array();
    for (const BoardEntry& e : page.top)
        top.push_back(entry(e));
    // "mine" is written as null when the page has no entry for the player, so clients find the key
    // in either case.
    return json(Json{{"top", top}, {"mine", page.mine ? entry(*page.mine) : Json(nullptr)}});
}

} // namespace semailles::backend
