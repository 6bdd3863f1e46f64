// A child process writes a stream of changes to the store and reports each one once it has returned;
// it is killed with SIGKILL at a random point. The reopened store must hold exactly the changes
// reported, plus at most the one that was committed but not yet reported.
#include "platform/settings/memory_settings_store.h"
#include "platform/settings/sqlite_settings_store.h"
#include "progress/settings_keys.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <optional>
#include <random>
#include <thread>

namespace semailles::platform {
namespace {

namespace keys = progress::keys;
using testing::TempFolder;

std::uint64_t mix(std::uint64_t x) { // splitmix64
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// The keys written: the awkward ones of the game and plain ones.
std::vector<std::string> keyUniverse() {
    std::vector<std::string> universe{std::string(keys::kpa), "kpa", std::string(keys::nbGold), ""};
    for (std::string_view board : keys::boardNames)
        universe.emplace_back(board);
    for (int i = 0; i < 24; ++i)
        universe.push_back(std::string("k").append(std::to_string(i)));  // not "k" + ...: GCC 12 -O3 -Wrestrict
    return universe;
}

// The change number i of the stream of a given seed, applied to a store.
void applyChange(SettingsStore& store, const std::vector<std::string>& universe, std::uint64_t seed,
                 std::uint64_t i) {
    std::uint64_t r = mix(seed ^ mix(i));
    const std::string& key = universe[r % universe.size()];
    std::uint64_t value = r >> 16;
    int kind = static_cast<int>((r >> 8) % 100);
    if (kind == 0) {
        store.deleteAll();
    } else if (kind < 40) {
        store.setInt(key, static_cast<std::int32_t>(value));
    } else if (kind < 60) {
        store.setFloat(key, static_cast<float>(value % 100000) / 8.0f);
    } else if (kind < 86) {
        // Mostly short texts, some long enough to span pages.
        std::size_t length = value % 10 == 0 ? 3000 + value % 5000 : value % 64;
        std::string text = "é" + std::to_string(i);
        text.resize(length, static_cast<char>('a' + value % 26));
        store.setString(key, text);
    } else {
        store.deleteKey(key);
    }
}

bool sameContent(const SettingsStore& store, const MemorySettingsStore& model,
                 const std::vector<std::string>& universe) {
    for (const std::string& key : universe) {
        const SettingValue* expected = model.find(key);
        if (store.hasKey(key) != (expected != nullptr)) return false;
        if (expected == nullptr) continue;
        if (const auto* number = std::get_if<std::int32_t>(expected)) {
            if (store.getInt(key) != *number || store.getString(key) != "") return false;
        } else if (const auto* real = std::get_if<float>(expected)) {
            if (store.getFloat(key) != *real || store.getInt(key) != 0) return false;
        } else if (store.getString(key) != std::get<std::string>(*expected) || store.getFloat(key) != 0.0f) {
            return false;
        }
    }
    return true;
}

struct Round {
    std::uint64_t seed;
    std::int64_t killAfter; // reports read before the kill
    int delayMicroseconds;  // then this long before the kill
};

// Runs one round; the number of changes reported by the child, or -1 when it could not start.
std::int64_t killRound(const std::filesystem::path& file, SettingsDurability durability, const Round& round,
                       const std::vector<std::string>& universe) {
    int reports[2];
    if (::pipe(reports) != 0) return -1;
    pid_t child = ::fork();
    if (child == 0) {
        ::close(reports[0]);
        SqliteSettingsOpen opened = SqliteSettingsStore::open(file, durability);
        if (!opened.store) ::_exit(3);
        // Bounded, in case the parent is gone.
        for (std::uint64_t i = 0; i < 10'000'000; ++i) {
            applyChange(*opened.store, universe, round.seed, i);
            if (opened.store->unsavedChanges() != 0) ::_exit(4);
            if (::write(reports[1], &i, sizeof i) != sizeof i) ::_exit(5);
        }
        ::_exit(6);
    }
    ::close(reports[1]);
    std::int64_t reported = 0;
    std::uint64_t number = 0;
    bool killed = false;
    for (;;) {
        if (!killed && reported >= round.killAfter) {
            std::this_thread::sleep_for(std::chrono::microseconds(round.delayMicroseconds));
            ::kill(child, SIGKILL);
            killed = true;
        }
        ssize_t count = ::read(reports[0], &number, sizeof number);
        if (count == 0) break;
        if (count != sizeof number) {
            if (count < 0 && errno == EINTR) continue;
            reported = -1; // a torn report cannot happen with writes of 8 bytes into a pipe
            break;
        }
        if (static_cast<std::int64_t>(number) != reported) {
            reported = -1;
            break;
        }
        ++reported;
    }
    ::close(reports[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) return -1;
    return reported;
}

// Reopens the file after a killed writer that reported `reported` changes of the stream `seed`,
// applied on top of `base`: the state it holds, when it is one of the two allowed.
std::optional<MemorySettingsStore> survivingState(const std::filesystem::path& file,
                                                  SettingsDurability durability,
                                                  const MemorySettingsStore& base, std::uint64_t seed,
                                                  std::int64_t reported,
                                                  const std::vector<std::string>& universe) {
    SqliteSettingsOpen reopened = SqliteSettingsStore::open(file, durability);
    if (!reopened.store) {
        ADD_FAILURE() << "the store does not open after the kill: " << reopened.error;
        return std::nullopt;
    }
    MemorySettingsStore committed = base; // every reported change
    for (std::int64_t i = 0; i < reported; ++i)
        applyChange(committed, universe, seed, i);
    if (sameContent(*reopened.store, committed, universe)) return committed;
    // The change after the last report may have committed before the kill.
    applyChange(committed, universe, seed, static_cast<std::uint64_t>(reported));
    if (sameContent(*reopened.store, committed, universe)) return committed;
    ADD_FAILURE() << "the store does not hold the " << reported << " reported changes";
    return std::nullopt;
}

void checkKilledWriters(SettingsDurability durability, int rounds, std::int64_t maxKillAfter) {
    std::random_device device;
    std::mt19937_64 random((static_cast<std::uint64_t>(device()) << 32) ^ device());
    std::vector<std::string> universe = keyUniverse();
    for (int r = 0; r < rounds; ++r) {
        TempFolder folder;
        std::filesystem::path file = folder / "settings.sqlite3";
        MemorySettingsStore model;
        // Half of the rounds write on top of a store left by an earlier killed writer.
        int writers = r % 2 == 0 ? 1 : 2;
        for (int w = 0; w < writers; ++w) {
            Round round{random(), static_cast<std::int64_t>(random() % maxKillAfter),
                        static_cast<int>(random() % 2000)};
            SCOPED_TRACE("round " + std::to_string(r) + ", writer " + std::to_string(w) + ", seed " +
                         std::to_string(round.seed) + ", kill after " + std::to_string(round.killAfter) +
                         " reports and " + std::to_string(round.delayMicroseconds) + " us");
            std::int64_t reported = killRound(file, durability, round, universe);
            ASSERT_GE(reported, round.killAfter) << "the writer did not run as expected";
            std::optional<MemorySettingsStore> state =
                survivingState(file, durability, model, round.seed, reported, universe);
            ASSERT_TRUE(state);
            model = std::move(*state);
        }
    }
}

TEST(SqliteSettingsStoreKill, SyncedWritesSurviveSigkill) {
    checkKilledWriters(SettingsDurability::PowerLoss, 10, 300);
}

TEST(SqliteSettingsStoreKill, UnsyncedWritesSurviveSigkill) {
    checkKilledWriters(SettingsDurability::ProcessCrash, 16, 5000);
}

} // namespace
} // namespace semailles::platform
