// Writes and reads per second of the settings stores, and whole-file writes of the private files.
// The files go to the system's temporary folder (TMPDIR chooses another disk). Disk work is timed
// in wall-clock time, since a sync waits without using the processor.
#include "platform/settings/folder_private_files.h"
#include "platform/settings/memory_settings_store.h"
#include "platform/settings/sqlite_settings_store.h"
#include "progress/settings_keys.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace semailles::platform {
namespace {

namespace keys = progress::keys;

// A folder of its own for each benchmark, removed with its contents at the end. Declare it before
// any store that uses it: locals are destroyed in reverse order, so the store closes its file
// before the folder goes.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "semailles-bench-XXXXXX").string();
        // mkdtemp writes the final name over the X's, so it needs a modifiable string, and the
        // path is taken only afterwards.
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
    }
    ~ScratchFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// A store holding about as many keys as the game's.
std::unique_ptr<SqliteSettingsStore> openFilled(const ScratchFolder& folder, SettingsDurability durability) {
    // Without a store there is nothing to measure, so a failed open ends the whole program.
    auto store = SqliteSettingsStore::open(folder.path() / "settings.sqlite3", durability).store;
    if (!store) std::abort();
    for (int i = 0; i < 150; ++i)
        store->setInt("key" + std::to_string(i), i);
    return store;
}

void BM_SqliteSetInt(benchmark::State& state) {
    ScratchFolder folder;
    auto store = openFilled(folder, static_cast<SettingsDurability>(state.range(0)));
    // Counting up makes every write store a new value, not one already there.
    std::int32_t gold = 0;
    for (auto _ : state)
        store->setInt(keys::nbGold, ++gold);
    state.SetItemsProcessed(state.iterations());
    // The label compares the raw argument with 0, so it relies on PowerLoss being the enumerator
    // with that value.
    state.SetLabel(state.range(0) == 0 ? "synced (power loss)" : "unsynced (process kill)");
}
BENCHMARK(BM_SqliteSetInt)
    ->Arg(static_cast<int>(SettingsDurability::PowerLoss))
    ->Arg(static_cast<int>(SettingsDurability::ProcessCrash))
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

void BM_SqliteSetBoardName(benchmark::State& state) {
    ScratchFolder folder;
    auto store = openFilled(folder, SettingsDurability::ProcessCrash);
    // The same text is written each time, so after the first iteration the value stored does not
    // change, unlike in BM_SqliteSetInt.
    for (auto _ : state)
        store->setString(keys::plateauEcotille, keys::plateauEcotille);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SqliteSetBoardName)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SqliteGetInt(benchmark::State& state) {
    ScratchFolder folder;
    auto store = openFilled(folder, SettingsDurability::PowerLoss);
    // Set before the timed loop, so that the reads look up a key that exists.
    store->setInt(keys::kpa, 5);
    for (auto _ : state)
        benchmark::DoNotOptimize(store->getInt(keys::kpa));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SqliteGetInt);

void BM_MemorySetGetInt(benchmark::State& state) {
    MemorySettingsStore store;
    // As many filler keys as openFilled writes, to keep the comparison with the SQLite store even.
    for (int i = 0; i < 150; ++i)
        store.setInt("key" + std::to_string(i), i);
    std::int32_t gold = 0;
    for (auto _ : state) {
        store.setInt(keys::nbGold, ++gold);
        benchmark::DoNotOptimize(store.getInt(keys::nbGold));
    }
    // One item here is a write followed by a read, so the rate is not directly that of either
    // SQLite benchmark.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MemorySetGetInt);

void BM_SqliteOpen(benchmark::State& state) {
    ScratchFolder folder;
    // Creates the filled file and closes it at once, so that the loop opens an existing database
    // and not a new one.
    openFilled(folder, SettingsDurability::PowerLoss).reset();
    for (auto _ : state) {
        // The store is destroyed at the end of each iteration, so the time covers closing as well
        // as opening.
        auto store = SqliteSettingsStore::open(folder.path() / "settings.sqlite3").store;
        benchmark::DoNotOptimize(store.get());
    }
}
BENCHMARK(BM_SqliteOpen)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_FolderPrivateFilesWrite(benchmark::State& state) {
    ScratchFolder folder;
    FolderPrivateFiles files(folder.path());
    // Built once outside the loop, so that only the write is timed. The same file name is used
    // throughout, so every write after the first meets an existing file.
    std::string content(static_cast<std::size_t>(state.range(0)), 'x');
    for (auto _ : state) {
        if (!files.write("infoprofil.json", content)) state.SkipWithError("write failed");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FolderPrivateFilesWrite)
    ->Arg(1024)
    ->Arg(64 * 1024)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

} // namespace
} // namespace semailles::platform

BENCHMARK_MAIN();
