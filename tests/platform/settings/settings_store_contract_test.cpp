// The behaviour every SettingsStore shares, run on the memory store and on the SQLite store, on the
// SQLite store again after closing and reopening its file, and on the browser's persisting store over
// the SQLite one.
#include "platform/settings/memory_settings_store.h"
#include "platform/settings/persisting_store.h"
#include "platform/settings/sqlite_settings_store.h"
#include "progress/settings_keys.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>

namespace semailles::platform {
namespace {

namespace keys = progress::keys;
using testing::TempFolder;

// Sqlite keeps one connection for the whole test, while SqliteReopened closes the file between
// writing and reading, which shows that the values reached it.
enum class Kind { Memory, Sqlite, SqliteReopened, Persisting };

// Tests write through store() and read through afterWrites(), so one body serves all four kinds. A
// reference obtained before afterWrites() must not be used after it, since the store behind it may
// have been destroyed.
class SettingsStoreContract : public ::testing::TestWithParam<Kind> {
  protected:
    void SetUp() override {
        if (GetParam() == Kind::Memory) {
            store_ = std::make_unique<MemorySettingsStore>();
        } else {
            // The first opening takes the same path as later ones; resetting the still empty
            // pointer does nothing.
            reopen();
        }
    }

    // The store to read from after some writes: the same one, or the file closed and reopened.
    SettingsStore& afterWrites() {
        // For the other kinds this is the store that was written to, still open.
        if (GetParam() == Kind::SqliteReopened) reopen();
        return *store_;
    }

    // Tests call this each time instead of keeping the reference, so that after a reopening they
    // reach the new store.
    SettingsStore& store() { return *store_; }

  private:
    void reopen() {
        // The old store goes first, so the file is closed before it is opened again and nothing
        // held in memory can stand in for what was saved.
        store_.reset();
        SqliteSettingsOpen opened = SqliteSettingsStore::open(folder_ / "settings.sqlite3");
        // Thrown so that the test stops here, reported as a failure.
        if (!opened.store) throw std::runtime_error("cannot open the settings file: " + opened.error);
        store_ = std::move(opened.store);
        // The copy callback is empty because these tests look at values; how often it runs is
        // tested with the persisting store itself.
        if (GetParam() == Kind::Persisting)
            store_ = std::make_unique<PersistingSettingsStore>(std::move(store_), [] {});
    }

    // Declared before store_, the folder is destroyed after it, so the database is closed by the
    // time the folder's destructor runs.
    TempFolder folder_;
    std::unique_ptr<SettingsStore> store_;
};

// Reading a missing key is not an error: it gives zero or an empty text, and hasKey() is what
// tells a missing key from a stored default.
TEST_P(SettingsStoreContract, AbsentKeysReadAsDefaults) {
    SettingsStore& s = store();
    EXPECT_FALSE(s.hasKey(keys::nombreVictoire));
    EXPECT_EQ(s.getInt(keys::nombreVictoire), 0);
    EXPECT_EQ(s.getFloat(keys::jaugeHumain), 0.0f);
    EXPECT_EQ(s.getString(keys::plateauSkin), "");
}

TEST_P(SettingsStoreContract, ValuesOfEachTypeReadBack) {
    store().setInt(keys::nbGold, 250);
    // 1.5 has an exact binary form, so plain equality is a fair check.
    store().setFloat(keys::dureeAttente, 1.5f);
    store().setString(keys::dateDuJourVideoPub, "17/12/2026");
    SettingsStore& s = afterWrites();
    EXPECT_EQ(s.getInt(keys::nbGold), 250);
    EXPECT_EQ(s.getFloat(keys::dureeAttente), 1.5f);
    EXPECT_EQ(s.getString(keys::dateDuJourVideoPub), "17/12/2026");
    EXPECT_TRUE(s.hasKey(keys::nbGold));
    EXPECT_TRUE(s.hasKey(keys::dureeAttente));
    EXPECT_TRUE(s.hasKey(keys::dateDuJourVideoPub));
}

TEST_P(SettingsStoreContract, ExtremeValuesReadBackExactly) {
    store().setInt("min", std::numeric_limits<std::int32_t>::min());
    store().setInt("max", std::numeric_limits<std::int32_t>::max());
    store().setInt("negative", -1);
    store().setFloat("tiny", std::numeric_limits<float>::denorm_min());
    store().setFloat("huge", std::numeric_limits<float>::max());
    // A third has no exact float form, so equality holds only if all the bits survive. Passing
    // through a shortened decimal text would lose some.
    store().setFloat("third", 1.0f / 3.0f);
    store().setFloat("infinity", std::numeric_limits<float>::infinity());
    // SQLite turns a NaN bound as a number into NULL, so a store on top of it needs its own way to
    // keep one. The hasKey() check makes sure that the key does not look absent.
    store().setFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store().setFloat("negativeZero", -0.0f);
    SettingsStore& s = afterWrites();
    EXPECT_EQ(s.getInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(s.getInt("max"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(s.getInt("negative"), -1);
    EXPECT_EQ(s.getFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(s.getFloat("huge"), std::numeric_limits<float>::max());
    EXPECT_EQ(s.getFloat("third"), 1.0f / 3.0f);
    EXPECT_EQ(s.getFloat("infinity"), std::numeric_limits<float>::infinity());
    // NaN compares unequal even to itself, hence isnan().
    EXPECT_TRUE(std::isnan(s.getFloat("nan")));
    EXPECT_TRUE(s.hasKey("nan"));
    // -0.0 == 0.0 is true, so only the sign bit shows whether the sign was kept.
    EXPECT_TRUE(std::signbit(s.getFloat("negativeZero")));
}

TEST_P(SettingsStoreContract, ReadingWithAnotherTypeGivesThatTypesDefault) {
    store().setInt("int", 42);
    store().setFloat("float", 2.5f);
    store().setString("text", "12");
    SettingsStore& s = afterWrites();
    EXPECT_EQ(s.getFloat("int"), 0.0f);
    EXPECT_EQ(s.getString("int"), "");
    EXPECT_EQ(s.getInt("float"), 0);
    EXPECT_EQ(s.getString("float"), "");
    // The text "12" is not parsed into 12, although SQLite's own conversions would do that.
    EXPECT_EQ(s.getInt("text"), 0);
    EXPECT_EQ(s.getFloat("text"), 0.0f);
    // The key is there all the same, and keeps its value.
    EXPECT_TRUE(s.hasKey("int"));
    EXPECT_EQ(s.getInt("int"), 42);
}

TEST_P(SettingsStoreContract, WritingAnotherTypeReplacesTheValue) {
    store().setInt("key", 42);
    store().setString("key", "now a text");
    SettingsStore& s = afterWrites();
    EXPECT_EQ(s.getString("key"), "now a text");
    // A key has one value of one type. If the earlier 42 were kept beside the text, this would
    // still read 42.
    EXPECT_EQ(s.getInt("key"), 0);
}

TEST_P(SettingsStoreContract, KeysAreExactBytes) {
    store().setInt(keys::kpa, 5);
    // These names differ by accent or case alone, and each must keep its own number: no case
    // folding and no accent folding.
    store().setInt("kpa", 2);
    store().setInt("KPâ", 3);
    SettingsStore& s = afterWrites();
    EXPECT_EQ(s.getInt(keys::kpa), 5);
    EXPECT_EQ(s.getInt("kpa"), 2);
    EXPECT_EQ(s.getInt("KPâ"), 3);
    // The same letter in decomposed form ("a" + combining circumflex) is another key too.
    EXPECT_FALSE(s.hasKey("kpa\xCC\x82"));
    // Deletion matches exact bytes as well, so the accented key survives it.
    s.deleteKey("kpa");
    EXPECT_EQ(s.getInt(keys::kpa), 5);
}

TEST_P(SettingsStoreContract, BoardNamesRoundTripAsKeysAndValues) {
    for (std::string_view board : keys::boardNames)
        store().setString(board, board);
    SettingsStore& s = afterWrites();
    for (std::string_view board : keys::boardNames) {
        EXPECT_TRUE(s.hasKey(board)) << board;
        EXPECT_EQ(s.getString(board), board);
    }
    // Neither of these was written in this spelling, so finding one would mean that the store
    // treats close spellings as equal.
    EXPECT_FALSE(s.hasKey("bois zebre"));
    EXPECT_FALSE(s.hasKey("ecotille"));
}

TEST_P(SettingsStoreContract, EmptyKeysAndTextsAndBytesAreKept) {
    store().setString("", "empty key");
    store().setString("emptyText", "");
    // The explicit length of 3 keeps the zero byte and what follows it. Read as a C string, this
    // key would end after "a" and collide with the next one.
    store().setString(std::string_view("a\0b", 3), std::string_view("x\0y", 3));
    store().setString("a", "just a");
    SettingsStore& s = afterWrites();
    EXPECT_EQ(s.getString(""), "empty key");
    // A missing key also reads as an empty text, so this check is the one that proves the empty
    // value was stored.
    EXPECT_TRUE(s.hasKey("emptyText"));
    EXPECT_EQ(s.getString("emptyText"), "");
    EXPECT_EQ(s.getString(std::string_view("a\0b", 3)), std::string("x\0y", 3));
    EXPECT_EQ(s.getString("a"), "just a");
}

TEST_P(SettingsStoreContract, DeletedKeysAreAbsent) {
    store().setString(keys::iSProchainKpaEncours, "yes");
    store().setString(keys::DateDebut, "17/12/2026 10:00:00");
    store().deleteKey(keys::iSProchainKpaEncours);
    store().deleteKey(keys::DateDebut);
    // Deleting a key that does not exist is allowed and has no effect.
    store().deleteKey("neverWritten");
    SettingsStore& s = afterWrites();
    EXPECT_FALSE(s.hasKey(keys::iSProchainKpaEncours));
    EXPECT_FALSE(s.hasKey(keys::DateDebut));
    EXPECT_EQ(s.getString(keys::DateDebut), "");
}

TEST_P(SettingsStoreContract, DeleteAllEmptiesTheStore) {
    store().setInt(keys::nbGold, 250);
    store().setFloat(keys::jaugeHumain, 0.5f);
    store().setString(keys::plateauSkin, "default");
    store().deleteAll();
    SettingsStore& s = afterWrites();
    EXPECT_FALSE(s.hasKey(keys::nbGold));
    EXPECT_FALSE(s.hasKey(keys::jaugeHumain));
    EXPECT_FALSE(s.hasKey(keys::plateauSkin));
    // The store must still accept writes after being emptied.
    s.setInt(keys::nbGold, 1);
    EXPECT_EQ(s.getInt(keys::nbGold), 1);
}

TEST_P(SettingsStoreContract, FlushKeepsEverything) {
    store().setInt(keys::nombreVictoire, 3);
    store().flush();
    // Writing goes on after a flush, and the later value must be kept as well as the earlier one.
    store().setInt(keys::nombreDefaite, 4);
    store().flush();
    SettingsStore& s = afterWrites();
    EXPECT_EQ(s.getInt(keys::nombreVictoire), 3);
    EXPECT_EQ(s.getInt(keys::nombreDefaite), 4);
}

TEST_P(SettingsStoreContract, QuestAndZoneKeysAreTheirOwn) {
    store().setInt(keys::questProgress(1), 1);
    store().setInt(keys::questProgress(10), 10);
    store().setString(keys::zoneCelebration("Ségou", 7), "true");
    SettingsStore& s = afterWrites();
    // Reading with literal names pins the key format: progress 1 is "q1", 10 is "q10", and a zone
    // joins its name and number as "Ségou7". Changing the format would lose values already saved
    // under these names.
    EXPECT_EQ(s.getInt("q1"), 1);
    EXPECT_EQ(s.getInt("q10"), 10);
    EXPECT_EQ(s.getString("Ségou7"), "true");
}

// A type of its own lets EXPECT_THROW tell the test's exception from a std::runtime_error thrown
// by a store.
struct Refused : std::runtime_error {
    Refused() : std::runtime_error("refused") {}
};

// A store holding a board bought earlier, as a purchase starts from.
void boughtBefore(SettingsStore& s) {
    // The rollback tests look for exactly these values afterwards: 900 gold and the brick board
    // both owned and selected.
    s.setInt(keys::nbGold, 900);
    s.setString(keys::plateauBrique, keys::plateauBrique);
    s.setString(keys::plateauSkin, keys::plateauBrique);
}

TEST_P(SettingsStoreContract, ATransactionsWritesReadBackInsideAndAfterIt) {
    boughtBefore(store());
    store().transaction([&] {
        // The read inside the transaction sees the 900 written before it, so 900 - 500 = 400 is
        // stored.
        store().setInt(keys::nbGold, store().getInt(keys::nbGold) - 500);
        store().setString(keys::plateauBoisZebre, keys::plateauBoisZebre);
        EXPECT_EQ(store().getInt(keys::nbGold), 400) << "fn reads its own writes";
        store().deleteKey(keys::plateauSkin);
        store().setFloat(keys::dureeAttente, 2.5f);
    });
    SettingsStore& s = afterWrites();
    EXPECT_EQ(s.getInt(keys::nbGold), 400);
    EXPECT_EQ(s.getString(keys::plateauBoisZebre), keys::plateauBoisZebre);
    EXPECT_FALSE(s.hasKey(keys::plateauSkin));
    EXPECT_EQ(s.getFloat(keys::dureeAttente), 2.5f);
}

TEST_P(SettingsStoreContract, ATransactionThatThrowsLeavesTheStoreAsItWas) {
    boughtBefore(store());
    struct Case {
        const char* what;
        std::function<void(SettingsStore&)> writes;
    };
    // The starting values are written once, before the loop, so each case also depends on the one
    // before it having been undone completely.
    for (const Case& c : {
             Case{"a key set, changed and deleted",
                  [](SettingsStore& s) {
                      s.setInt(keys::nbGold, 400);
                      s.setString(keys::plateauBoisZebre, "a");
                      // The key is written twice, and undoing must go back to its absence before
                      // the transaction, not to the "a" in between.
                      s.setString(keys::plateauBoisZebre, "b");
                      s.deleteKey(keys::plateauSkin);
                  }},
             Case{"a key changed type",
                  [](SettingsStore& s) {
                      // The type has to come back along with the value: if the text stayed,
                      // getInt() would give 0 instead of 900.
                      s.setString(keys::nbGold, "many");
                      s.setFloat(keys::plateauSkin, 1.0f);
                  }},
             Case{"everything erased, then a key set", [](SettingsStore& s) {
                      // Undoing has to bring back every erased key and also remove the one set
                      // after the erasing.
                      s.deleteAll();
                      s.setInt(keys::kpa, 3);
                  }}}) {
        // The exception must leave transaction() with its type unchanged, so the caller learns
        // that nothing was written.
        EXPECT_THROW(store().transaction([&] {
            c.writes(store());
            throw Refused();
        }),
                     Refused)
            << c.what;
        SettingsStore& s = afterWrites();
        EXPECT_EQ(s.getInt(keys::nbGold), 900) << c.what;
        EXPECT_EQ(s.getString(keys::plateauSkin), keys::plateauBrique) << c.what;
        EXPECT_EQ(s.getString(keys::plateauBrique), keys::plateauBrique) << c.what;
        EXPECT_FALSE(s.hasKey(keys::plateauBoisZebre)) << c.what;
        EXPECT_FALSE(s.hasKey(keys::kpa)) << c.what;
    }
}

// A transaction inside another is part of it; one that throws undoes its own writes only.
TEST_P(SettingsStoreContract, ANestedTransactionJoinsTheOneAroundIt) {
    store().transaction([&] {
        store().setInt(keys::nbGold, 100);
        // This inner transaction ends normally, so its write stays as long as the outer one
        // succeeds.
        store().transaction([&] { store().setInt(keys::kpa, 2); });
        EXPECT_THROW(store().transaction([&] {
            store().setInt(keys::nbGold, 50);
            store().setString(keys::undo, "true");
            throw Refused();
        }),
                     Refused);
        // Gold returns to the 100 set by the outer transaction, not to its state before it. Adding
        // 1 then gives the 101 read at the end.
        EXPECT_EQ(store().getInt(keys::nbGold), 100);
        EXPECT_FALSE(store().hasKey(keys::undo));
        store().setInt(keys::nbGold, store().getInt(keys::nbGold) + 1);
        store().flush(); // waits for the end
    });
    SettingsStore& s = afterWrites();
    EXPECT_EQ(s.getInt(keys::nbGold), 101);
    EXPECT_EQ(s.getInt(keys::kpa), 2);
    EXPECT_FALSE(s.hasKey(keys::undo));

    // The outer one throwing undoes what the inner ones did too.
    EXPECT_THROW(store().transaction([&] {
        // The inner transaction has already finished with 5, yet that is not final: the outer
        // throw takes the key back to 2.
        store().transaction([&] { store().setInt(keys::kpa, 5); });
        throw Refused();
    }),
                 Refused);
    EXPECT_EQ(afterWrites().getInt(keys::kpa), 2);
}

// GoogleTest accepts only letters, digits and underscores in these suffixes, and each must be
// unique within the suite.
std::string kindName(const ::testing::TestParamInfo<Kind>& info) {
    switch (info.param) {
    case Kind::Memory:
        return "Memory";
    case Kind::Sqlite:
        return "Sqlite";
    case Kind::SqliteReopened:
        return "SqliteReopened";
    case Kind::Persisting:
        return "Persisting";
    }
    // Reached only for a value outside the four enumerators; it also gives every path a return
    // value.
    return "Unknown";
}

// Each TEST_P above runs once per kind listed here. A new kind needs an entry here and a name in
// kindName(), and SetUp() will open a SQLite file for it unless told otherwise.
INSTANTIATE_TEST_SUITE_P(Stores, SettingsStoreContract,
                         ::testing::Values(Kind::Memory, Kind::Sqlite, Kind::SqliteReopened, Kind::Persisting),
                         kindName);

} // namespace
} // namespace semailles::platform
