/*
 * Follows a match between two players on the server and judges each call they send, keeping its
 * own copy of the board. forRoom() builds the starting halves from the room's properties, then
 * judge() routes calls: holes are registered first, start() opens the match, and play() applies
 * moves until one side loses or forfeit() ends it. After that come the rematch answers and the
 * rematch call. The judging methods return nullopt to accept a call, or the reason for refusing
 * it, and a refused call leaves the state as it was.
 */
#include "server/rooms/logic/match_referee.h"

#include "board/end_of_game.h"
#include "board/hole_names.h"
#include "board/room_protocol.h"
#include "board/layouts.h"
#include "board/plan.h"
#include "board/rules.h"

namespace semailles::rooms {

using board::HalfBoard;
using board::Side;
using nlohmann::json;

namespace {

// A missing key and a value of another type look the same to the caller: 3 is read, while "3" and
// 3.0 give nullopt.
std::optional<int> integer(const json& properties, const char* key) {
    auto it = properties.find(key);
    if (it == properties.end() || !it->is_number_integer()) return std::nullopt;
    return it->get<int>();
}

// A plan for which planLayout() has no layout gives a default-built half instead of refusing the
// room.
HalfBoard layoutOf(board::Plan plan, Side side) {
    return board::planLayout(plan, side).value_or(HalfBoard{});
}

const char* parentOf(Side side) {
    return side == Side::Humain ? board::room::kRedParent : board::room::kBlueParent;
}

} // namespace

// Two shapes of properties are understood, told apart by "ph", "pb" and the type of "m". {"ph": 3,
// "pb": 5, "m": "Avion"} is a zone attack with a map number for each half; {"p": 2, "m": 1} is a
// plan shared by both sides, where mode 1 is Avion and any other integer is NdiriNaMo. Anything
// else gives no referee.
std::optional<MatchReferee> MatchReferee::forRoom(const json& properties) {
    if (!properties.is_object()) return std::nullopt;
    auto ph = integer(properties, "ph"), pb = integer(properties, "pb");
    auto variant = properties.find("m");
    if (ph && pb && variant != properties.end() && variant->is_string()) {
        // A zone attack: "Avion" or any other text for the other variant, as the phones read it.
        board::Mode mode =
            variant->get<std::string>() == "Avion" ? board::Mode::Avion : board::Mode::NdiriNaMo;
        MatchReferee referee(mode, board::initPlateauAleaOnlineMap(*ph), board::initPlateauAleaOnlineMap(*pb));
        // The stake is optional: unless all three fields are present with the right types, the
        // match is refereed without one.
        auto zone = integer(properties, "z");
        auto attack = properties.find("a"), team = properties.find("e");
        if (zone && attack != properties.end() && attack->is_string() && team != properties.end() &&
            team->is_string())
            referee.stake_ = MapStake{*zone, attack->get<std::string>(), team->get<std::string>()};
        return referee;
    }
    auto plan = integer(properties, "p"), mode = integer(properties, "m");
    if (!plan || !mode) return std::nullopt;
    const auto p = static_cast<board::Plan>(*plan);
    return MatchReferee(*mode == 1 ? board::Mode::Avion : board::Mode::NdiriNaMo, layoutOf(p, Side::Humain),
                        layoutOf(p, Side::Bot));
}

// Actor 1 plays Humain and actor 2 plays Bot, so here Bot stands for the second player. Any other
// actor has no side, and its calls are refused.
std::optional<Side> MatchReferee::sideOf(int actor) {
    if (actor == 1) return Side::Humain;
    if (actor == 2) return Side::Bot;
    return std::nullopt;
}

std::optional<std::string> MatchReferee::judge(int sender, int viewOwner, int viewId,
                                               const std::string& method, const json& args) {
    if (method == board::room::kPlaceHole) return registerHole(sender, viewOwner, viewId, args);
    if (method == board::room::kWhoStarts) return start(sender, args);
    // The owner of the view is not passed on, because play() finds the hole's side from viewId in
    // holes_.
    if (method == board::room::kTouchHole) return play(sender, viewId);
    auto side = sideOf(sender);
    if (!side) return "only the two players of the match call";
    if (viewOwner != sender) return "a call goes on the sender's own object";
    return judgeCall(*side, method);
}

// The once-only flags are set after every check has passed, so a call refused for coming too early
// can be sent again later.
std::optional<std::string> MatchReferee::judgeCall(Side side, const std::string& method) {
    const int i = side == Side::Humain ? 0 : 1;
    if (method == board::room::kLayBoard) {
        if (started_) return "the seeds are laid before the match starts";
    } else if (method == board::room::kHideCards || method == board::room::kCardInfo) {
        if (over_) return "the match is over";
    } else if (method == board::room::kShowNames) {
        if (side != Side::Bot) return "the second player shows the names";
        if (namesShown_) return "the names are shown once";
        if (over_) return "the match is over";
        namesShown_ = true;
    } else if (method == board::room::kRematch) {
        if (!over_) return "no rematch before the end of the match";
        // Both answers must be Yes, as recorded by judgeReplayAnswer(), before either side may
        // send its one rematch call.
        if (!bothWantReplay()) return "both players have not asked for a rematch";
        if (restartSent_[i]) return "the rematch is asked once";
        restartSent_[i] = true;
    } else {
        return "not a call of the match";
    }
    return std::nullopt;
}

// "Null" means no answer yet: it is accepted at any time, even during the match, and changes
// nothing. "True" or "False" counts once, after the end. So "Null", "Null", "True" passes in a
// finished match, and a "Null" after that is refused.
std::optional<std::string> MatchReferee::judgeReplayAnswer(int sender, const json& value) {
    auto side = sideOf(sender);
    if (!side) return "only the two players of the match answer the rematch";
    Replay& answer = replay_[*side == Side::Humain ? 0 : 1];
    if (!value.is_string()) return "wantReplay is Null, True or False";
    const std::string text = value.get<std::string>();
    if (text == "Null") {
        if (answer != Replay::Unanswered) return "the rematch is answered once";
        return std::nullopt;
    }
    if (text != "True" && text != "False") return "wantReplay is Null, True or False";
    if (!over_) return "no rematch before the end of the match";
    if (answer != Replay::Unanswered) return "the rematch is answered once";
    answer = text == "True" ? Replay::Yes : Replay::No;
    return std::nullopt;
}

std::optional<std::string> MatchReferee::registerHole(int sender, int viewOwner, int viewId,
                                                      const json& args) {
    auto side = sideOf(sender);
    if (!side) return "only the two players of the match place holes";
    if (started_) return "the holes are placed before the match starts";
    if (viewOwner != sender) return "a hole is placed by its owner";
    using namespace board::room;
    // Types are checked before any get(), which would throw on a value of another type.
    if (!args.is_array() || args.size() < 4 || !args[kPlaceHoleParent].is_string() ||
        !args[kPlaceHoleName].is_string() || !args[kPlaceHoleRow].is_number_integer() ||
        !args[kPlaceHoleColumn].is_number_integer())
        return "a hole is placed with its parent, name, row and column";
    const board::HoleCoord coord{args[kPlaceHoleRow].get<int>(), args[kPlaceHoleColumn].get<int>()};
    const auto named = board::parseHoleName(args[kPlaceHoleName].get<std::string>());
    // Parent, name and coordinates describe the same hole three ways and must all agree with the
    // sender's side. play() relies on this and uses the stored side and coordinates without
    // checking them again.
    if (args[kPlaceHoleParent].get<std::string>() != parentOf(*side) || !board::isValid(coord) || !named ||
        *named != board::NamedHole{*side, coord})
        return "not a hole of your side";
    // Placing again with the same viewId replaces the earlier entry.
    holes_[viewId] = {*side, coord};
    return std::nullopt;
}

std::optional<std::string> MatchReferee::start(int sender, const json& args) {
    if (sideOf(sender) != Side::Bot) return "the second player draws who starts";
    if (started_) return "the match has already started";
    const auto who = board::room::kWhoStartsWho;
    if (!args.is_array() || args.size() <= static_cast<std::size_t>(who) || !args[who].is_number_integer() || args[who].get<int>() < 0 ||
        args[who].get<int>() > 1)
        return "who starts is 0 or 1";
    // Play works on copies, so the starting halves stay as forRoom() built them. Setting started_
    // then closes the placing of holes and the laying of seeds.
    humain_ = humainStart_;
    bot_ = botStart_;
    toMove_ = args[who].get<int>() == 0 ? Side::Humain : Side::Bot;
    started_ = true;
    return std::nullopt;
}

// Every refusal comes before the boards are touched. The turn passes to the other side even on the
// move that ends the match.
std::optional<std::string> MatchReferee::play(int sender, int viewId) {
    auto side = sideOf(sender);
    if (!side) return "only the two players of the match play";
    auto hole = holes_.find(viewId);
    if (hole == holes_.end()) return "not a hole";
    if (hole->second.side != *side) return "not a hole of your side";
    if (!started_) return "the match has not started";
    if (over_) return "the match is over";
    if (toMove_ != *side) return "not your turn";
    // References, not copies: playMove() must work on the referee's own halves for the next move
    // to be judged on the right seeds.
    HalfBoard& mover = *side == Side::Humain ? humain_ : bot_;
    HalfBoard& opponent = *side == Side::Humain ? bot_ : humain_;
    if (!board::isPlayable(mover, hole->second.coord)) return "too few seeds in that hole";
    board::playMove(mover, opponent, hole->second.coord, mode_);
    moves_.push_back({*side, hole->second.coord});
    toMove_ = board::other(*side);
    // The end is looked for after each move with both halves up to date; having a loser is what
    // makes the match over here.
    loser_ = board::classicLoser(humain_, bot_);
    over_ = loser_.has_value();
    return std::nullopt;
}

// One inner array per row, each holding the seed counts in column order.
json countRows(const HalfBoard& half) {
    json grid = json::array();
    for (int row = 0; row < board::kRows; ++row) {
        json line = json::array();
        for (int c = 0; c < board::kColumns; ++c)
            line.push_back(half.at(row, c));
        grid.push_back(std::move(line));
    }
    return grid;
}

// Leaving before the first move costs nothing: with no move played, this returns false and names
// no loser. Afterwards the side that forfeits becomes the loser, and over_ makes play() refuse
// further moves.
bool MatchReferee::forfeit(Side side) {
    if (!running() || moves_.empty()) return false;
    over_ = true;
    loser_ = side;
    forfeited_ = true;
    return true;
}

// True once, on the first call after the end, so that a caller acting on it handles the result a
// single time.
bool MatchReferee::takeResult() {
    if (!over_ || resultTaken_) return false;
    resultTaken_ = true;
    return true;
}

json MatchReferee::describe() const {
    json moves = json::array();
    for (const auto& m : moves_)
        moves.push_back({board::sideName(m.side), m.hole.row, m.hole.column});
    return {{"moves", std::move(moves)}, {"toMove", board::sideName(toMove_)},
            {"started", started_},       {"over", over_},
            {"humain", countRows(humain_)},   {"bot", countRows(bot_)}};
}

} // namespace semailles::rooms
