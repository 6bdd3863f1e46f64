#pragma once

#include "match/model/move_requests.h"

#include <deque>
#include <optional>

namespace semailles::match {

// The relay and the catch-up of a networked match: how many moves this device has started, its own and
// the room's, in order, and the room's moves waiting for the turn engine, so that a move that arrives
// while another is still being sown here (the other device plays faster, or this one catches up after a
// drop) is played after it, never lost.
class CoupsDeLaSalle {
public:
    // A move of this device's player, started at once.
    void joueIci() { ++joues_; }
    // A move the room relayed: the room relays only moves it played, so each one counts.
    void recu(board::Side side, board::HoleCoord hole) {
        ++joues_;
        file_.push_back({side, hole, MoveSource::Room});
    }
    // The first waiting move once its side is to move and the turn engine is free; none otherwise.
    template <class AJouer> std::optional<MoveRequest> prendre(bool moteurLibre, AJouer&& aJouer) {
        if (file_.empty() || !moteurLibre || !aJouer(file_.front().side)) return std::nullopt;
        const MoveRequest coup = file_.front();
        file_.pop_front();
        return coup;
    }
    bool enAttente() const { return !file_.empty(); }
    int joues() const { return joues_; }

private:
    int joues_ = 0;
    std::deque<MoveRequest> file_;
};

} // namespace semailles::match
