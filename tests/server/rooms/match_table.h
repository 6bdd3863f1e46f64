#pragma once

#include "board/half_board.h"
#include "board/room_protocol.h"
#include "board/hole_names.h"
#include "tests/server/rooms/room_client_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

namespace semailles::rooms_test {

// Two players seated at a match as the game seats them: the red player makes the room and its sixteen
// holes, the blue player joins, makes its own and draws who starts. Each hole is a networked object
// placed with "MajPositionTrou"; a move is "majNomTrouTouche" on the touched hole's object.
class MatchTable {
  public:
    using Pump = std::function<bool(const std::function<bool()>&)>;

    MatchTable(Player& red, Player& blue, Pump pump) : red_(red), blue_(blue), pump_(std::move(pump)) {}

    // Both players in the room `name` (classic properties of that variant and layout), holes placed.
    void seat(const std::string& name, std::int64_t mode, std::int64_t plan) { seat(namedRoom(name, mode, plan)); }
    // Both players in a room made with these options (a zone attack's, say), holes placed.
    void seat(const RoomCreation& room) {
        const std::string name = room.name;
        red_->joinOrCreateRoom(room);
        ASSERT_TRUE(pump_([&] { return red_->room() != nullptr; }));
        ASSERT_NO_FATAL_FAILURE(placeHoles(red_, redHoles_, redManager_, "TrouH", board::Side::Humain));
        blue_->joinRoom(name);
        ASSERT_TRUE(pump_([&] { return blue_->room() != nullptr; }));
        ASSERT_NO_FATAL_FAILURE(placeHoles(blue_, blueHoles_, blueManager_, "TrouIa", board::Side::Bot));
    }

    // The blue player draws who starts: 0 the red side, 1 the blue side.
    void start(std::int64_t who) {
        const int draws = red_.probe->count("rpc quiCommenceAjouer"); // of this pair's matches so far
        blue_->callOthers(blueManager_, board::room::kWhoStarts, {who}, true);
        ASSERT_TRUE(pump_([&] { return red_.probe->count("rpc quiCommenceAjouer") == draws + 1; }));
    }

    int hole(board::Side side, board::HoleCoord h) const {
        return (side == board::Side::Humain ? redHoles_ : blueHoles_)[board::scanIndex(h)];
    }
    int redManager() const { return redManager_; }
    int blueManager() const { return blueManager_; }

    void touch(Player& who, int viewId) { who->callOthers(viewId, board::room::kTouchHole, {}, true); }

  private:
    void placeHoles(Player& p, std::array<int, board::kHoles>& holes, int& manager, const char* parent,
                    board::Side side) {
        const std::size_t before = p.probe->objects.size();
        for (int i = 0; i <= board::kHoles; ++i)
            p->instantiate(i < board::kHoles ? board::room::kHole : board::room::kGameManager, {});
        const int me = p->localActor();
        auto own = [&] {
            std::vector<int> views;
            for (std::size_t i = before; i < p.probe->objects.size(); ++i)
                if (p.probe->objects[i].ownerActor == me) views.push_back(p.probe->objects[i].viewId);
            return views;
        };
        ASSERT_TRUE(pump_([&] { return own().size() == board::kHoles + 1; }));
        const auto views = own();
        for (int s = 0; s < board::kHoles; ++s) {
            const board::HoleCoord h = board::holeAtScan(s);
            holes[s] = views[s];
            p->callOthers(views[s], board::room::kPlaceHole,
                          {std::string(parent), board::holeName(side, h), std::int64_t{h.row},
                           std::int64_t{h.column}, 100.0 * h.column, 60.0 * h.row, 0.0},
                          true);
        }
        manager = views[board::kHoles];
    }

    Player& red_;
    Player& blue_;
    Pump pump_;
    std::array<int, board::kHoles> redHoles_{}, blueHoles_{};
    int redManager_ = 0, blueManager_ = 0;
};

} // namespace semailles::rooms_test
