#pragma once

#include "board/half_board.h"
#include "board/mode.h"
#include "board/side.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace semailles::rooms {

// A half-board's counts as the protocol sends them: one array a row.
nlohmann::json countRows(const board::HalfBoard& half);

// A move the room accepted, in the order it was played.
struct PlayedMove {
    board::Side side;
    board::HoleCoord hole;
};

// A zone attack's stake, as the attacker's room names it: the zone's number, the attack paid and the
// attacker's team.
struct MapStake {
    int zone = 0;
    std::string attack;
    std::string team;
};

// The rules' eye on a match room. The two phones only tell each other which hole was touched, so the
// room plays every move itself on its own copy of the board and relays only those the rules allow: a
// client that touches a hole of the other side, an empty hole or out of turn is refused, and both phones'
// boards stay the same. The first player of the room (actor 1) plays "humain", the second "bot".
class MatchReferee {
public:
    // A referee for a room made with these properties: classic rooms name their layout and variant ("p",
    // "m"), zone attacks their two layouts and variant ("ph", "pb", "m" as text). Other rooms hold no match.
    static std::optional<MatchReferee> forRoom(const nlohmann::json& properties);

    // What becomes of one call: relayed, or refused with the reason the sender is told. Each call of
    // the match has an owner and a time: sent by the player whose role sends it, on its own object,
    // in the state of the match where it means something; any other method is refused.
    std::optional<std::string> judge(int sender, int viewOwner, int viewId, const std::string& method,
                                     const nlohmann::json& args);
    // A player's answer to the rematch, the player property "wantReplay": "Null" before it answers,
    // then "True" or "False" once the match is over, once.
    std::optional<std::string> judgeReplayAnswer(int sender, const nlohmann::json& value);
    // Both players asked for a rematch.
    bool bothWantReplay() const { return replay_[0] == Replay::Yes && replay_[1] == Replay::Yes; }

    bool started() const { return started_; }
    bool over() const { return over_; }
    // The side that lost, once the match is over: the one left without a playable hole, or the one
    // that left the running match.
    std::optional<board::Side> loser() const { return loser_; }
    // The side left a match under way in which a move was played: it lost. false, and nothing
    // changes, for any other match.
    bool forfeit(board::Side side);
    // The loser left the match rather than ran out of moves.
    bool forfeited() const { return forfeited_; }
    // The first call once the match is over: its result is to be reported, once.
    bool takeResult();
    board::Mode mode() const { return mode_; }
    // A zone attack's stake; none for a classic match, or an attack room that names none.
    const std::optional<MapStake>& stake() const { return stake_; }
    // A match under way: a player who drops keeps its seat for a while.
    bool running() const { return started_ && !over_; }
    const std::vector<PlayedMove>& moves() const { return moves_; }
    const board::HalfBoard& half(board::Side side) const {
        return side == board::Side::Humain ? humain_ : bot_;
    }
    board::Side toMove() const { return toMove_; }
    // How the match was laid (with mode(), its variant): what a watcher replays the moves from.
    const board::HalfBoard& startOf(board::Side side) const {
        return side == board::Side::Humain ? humainStart_ : botStart_;
    }
    // The match so far, for a player who comes back: its moves, whose turn it is, both half-boards.
    nlohmann::json describe() const;

    static std::optional<board::Side> sideOf(int actor);

private:
    MatchReferee(board::Mode mode, board::HalfBoard humain, board::HalfBoard bot)
        : mode_(mode), humainStart_(humain), botStart_(bot) {}

    std::optional<std::string> registerHole(int sender, int viewOwner, int viewId,
                                            const nlohmann::json& args);
    std::optional<std::string> start(int sender, const nlohmann::json& args);
    std::optional<std::string> play(int sender, int viewId);
    std::optional<std::string> judgeCall(board::Side side, const std::string& method);

    struct Hole {
        board::Side side;
        board::HoleCoord coord;
    };
    board::Mode mode_;
    board::HalfBoard humainStart_, botStart_;
    board::HalfBoard humain_, bot_;
    std::map<int, Hole> holes_; // by view id
    board::Side toMove_ = board::Side::Humain;
    bool started_ = false;
    bool over_ = false;
    std::optional<board::Side> loser_;
    bool resultTaken_ = false;
    bool forfeited_ = false;
    std::optional<MapStake> stake_;
    std::vector<PlayedMove> moves_;
    bool namesShown_ = false;
    enum class Replay { Unanswered, Yes, No };
    Replay replay_[2] = {Replay::Unanswered, Replay::Unanswered}; // humain, bot
    bool restartSent_[2] = {false, false};
};

} // namespace semailles::rooms
