// The games service's leaderboard operations on the SQLite store: a match end's batch of posts, and
// reading a board's top 20 with one player's rank, on a board of many players.
#include "server/backend/games_identity.h"
#include "server/backend/sqlite_store.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace semailles::backend {
namespace {

class Store {
  public:
    explicit Store(int players) {
        char pattern[] = "/tmp/semailles-games-bench.XXXXXX";
        folder_ = mkdtemp(pattern);
        store_ = openSqliteStore(folder_ + "/b.sqlite");
        for (int p = 0; p < players; ++p) {
            std::string name = "player" + std::to_string(p);
            store_->claimGamesName({name, name, hashGamesToken(name), {}});
            store_->postScores(name, {{"seed", "scores", (p * 7919) % 5000}});
        }
    }
    ~Store() { std::filesystem::remove_all(folder_); }
    backend::Store& operator*() { return *store_; }

  private:
    std::string folder_;
    std::unique_ptr<backend::Store> store_;
};

void BM_PostAMatchEndBatch(benchmark::State& state) {
    Store store(static_cast<int>(state.range(0)));
    long long n = 0;
    for (auto _ : state) {
        ++n;
        std::vector<ScorePost> batch;
        for (const char* board : {"scores", "total", "victoires", "defaites", "parties", "pions"})
            // Appended rather than "x" + ...: GCC 12 at -O3 reports a false -Wrestrict inside the latter.
            batch.push_back({std::string("p").append(std::to_string(n)).append(board), board, n % 4000});
        benchmark::DoNotOptimize((*store).postScores("player1", batch));
    }
}
BENCHMARK(BM_PostAMatchEndBatch)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_ReadTop20AndRank(benchmark::State& state) {
    Store store(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize((*store).readBoard("scores", 20, "player500"));
}
BENCHMARK(BM_ReadTop20AndRank)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace semailles::backend
