#pragma once

#include "board/hole.h"
#include "board/side.h"

#include <deque>
#include <optional>

namespace semailles::match {

class MatchBoard;

// Where a move request comes from. Moves a player chose (a touch here, or the other device's through the
// room) are measured for the efficiency figure; the computer's and a script's are not.
enum class MoveSource { Touch, Computer, Room, Script };

struct MoveRequest {
    board::Side side;
    board::HoleCoord hole;
    MoveSource source;
};

// Why a request is not played. TooFewSeeds is the player's mistake and is shown; the others are dropped quietly.
enum class Refusal { None, MatchOver, NotYourTurn, MoveUnderWay, TooFewSeeds };

// Every move of a match arrives here, whoever makes it, and the turn engine takes one a frame.
class MoveRequests {
public:
    void push(MoveRequest request) { pending_.push_back(request); }
    std::optional<MoveRequest> take() {
        if (pending_.empty()) return std::nullopt;
        MoveRequest front = pending_.front();
        pending_.pop_front();
        return front;
    }
    // Requests made before the board they were made on changed.
    void clear() { pending_.clear(); }
    bool empty() const { return pending_.empty(); }
    const std::deque<MoveRequest>& pending() const { return pending_; }

private:
    std::deque<MoveRequest> pending_;
};

// The one place a request is judged.
Refusal judge(const MatchBoard& board, bool partieTerminee, bool moveUnderWay, const MoveRequest& request);

} // namespace semailles::match
