// What the room service spends on one call: a plain relay, and a move it referees by the rules.
#include "board/end_of_game.h"
#include "board/room_protocol.h"
#include "board/hole_names.h"
#include "board/layouts.h"
#include "board/rules.h"
#include "server/rooms/logic/room_service.h"

#include <benchmark/benchmark.h>

namespace semailles::rooms {
namespace {

using nlohmann::json;

struct NullOutbox final : Outbox {
    void send(SessionId, Frame) override {}
};

json msg(json body) {
    body["v"] = kProtocolVersion;
    return body;
}

// Two players in a room; with `match`, a classic match room with both sides' holes placed and drawn.
struct Table {
    NullOutbox outbox;
    RoomService service{outbox, ServiceLimits{}};
    int holes[2][board::kHoles] = {};

    explicit Table(bool match) {
        json options = {{"maxPlayers", 2}};
        if (match) options["properties"] = {{"m", 1}, {"p", 0}, {"r", false}};
        for (SessionId id : {1, 2}) {
            service.open(id);
            service.handle(
                // Appended rather than "x" + ...: GCC 12 at -O3 reports a false -Wrestrict inside the latter.
                id, msg({{"op", "hello"}, {"gameVersion", "0.1"}, {"userId", std::string("u").append(std::to_string(id))}}));
            service.handle(id, msg({{"op", "joinOrCreate"}, {"name", "salle"}, {"options", options}}));
        }
        int view = 1;
        for (int side = 0; side < 2; ++side)
            for (int s = 0; s < board::kHoles; ++s) {
                const SessionId id = side + 1;
                service.handle(id, msg({{"op", "instantiate"}, {"prefab", board::room::kHole}}));
                const auto h = board::holeAtScan(s);
                const auto sd = side == 0 ? board::Side::Humain : board::Side::Bot;
                holes[side][s] = view;
                service.handle(
                    id, msg({{"op", "rpc"},
                             {"viewId", view++},
                             {"method", board::room::kPlaceHole},
                             {"args",
                              {side == 0 ? "TrouH" : "TrouIa", board::holeName(sd, h), h.row, h.column}}}));
            }
        service.handle(
            2, msg({{"op", "rpc"}, {"viewId", holes[1][0]}, {"method", board::room::kWhoStarts}, {"args", {0}}}));
    }
};

void BM_RelayedCall(benchmark::State& state) {
    Table table(false);
    const json call =
        msg({{"op", "rpc"}, {"viewId", 1}, {"method", board::room::kTouchHole}, {"buffered", false}});
    for (auto _ : state)
        benchmark::DoNotOptimize(table.service.handle(1, call));
}
BENCHMARK(BM_RelayedCall);

// The moves of one whole match, each side playing its first playable hole, as view ids and senders.
std::vector<std::pair<SessionId, int>> wholeMatch(const Table& table) {
    auto humain = *board::planLayout(board::Plan::Base, board::Side::Humain);
    auto bot = *board::planLayout(board::Plan::Base, board::Side::Bot);
    std::vector<std::pair<SessionId, int>> moves;
    for (int side = 0; !board::classicLoser(humain, bot); side = 1 - side) {
        auto& mover = side == 0 ? humain : bot;
        auto& opponent = side == 0 ? bot : humain;
        for (int s = 0; s < board::kHoles; ++s)
            if (board::isPlayable(mover, board::holeAtScan(s))) {
                board::playMove(mover, opponent, board::holeAtScan(s), board::Mode::Avion);
                moves.emplace_back(side + 1, table.holes[side][s]);
                break;
            }
    }
    return moves;
}

// Each iteration is one accepted move of a whole match, played by the room on its board; a finished match
// is set up again outside the timing.
void BM_RefereedMove(benchmark::State& state) {
    auto table = std::make_unique<Table>(true);
    const auto moves = wholeMatch(*table);
    std::vector<json> messages;
    for (const auto& [sender, view] : moves)
        messages.push_back(
            msg({{"op", "rpc"}, {"viewId", view}, {"method", board::room::kTouchHole}, {"buffered", true}}));
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(table->service.handle(moves[next].first, messages[next]));
        if (++next == moves.size()) {
            state.PauseTiming();
            table = std::make_unique<Table>(true);
            next = 0;
            state.ResumeTiming();
        }
    }
    state.counters["movesPerMatch"] = static_cast<double>(moves.size());
}
BENCHMARK(BM_RefereedMove);

} // namespace
} // namespace semailles::rooms

BENCHMARK_MAIN();
