// What only the SQLite store does: the file, its damage, its lock, and writes the disk refuses.
#include "platform/settings/open_settings_store.h"
#include "platform/settings/sqlite_settings_store.h"
#include "progress/settings_keys.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <sys/resource.h>

namespace semailles::platform {
namespace {

namespace keys = progress::keys;
using testing::readBytes;
using testing::RecordingLog;
using testing::runInChild;
using testing::TempFolder;
using testing::writeBytes;

// Exercises the SQLite store through its file: a test writes through one store, closes it,
// sometimes alters the file from outside, then opens another store and checks what it reads or why
// it refuses. gtest builds a new fixture for each test, so each works in its own folder_. As a
// file has one owner at a time, stores are closed by a scope, reset() or the end of a temporary
// before the next open or any outside edit. Tests that need a kill or a file-size limit run that
// part in a child process and learn its outcome from the exit code.
class SqliteSettingsStoreTest : public ::testing::Test {
  protected:
    // The name is the one openSettingsStore uses inside the folder it is given, so the factory
    // tests and the direct ones meet on the same file.
    std::filesystem::path file() const { return folder_ / settingsFileName; }

    std::unique_ptr<SqliteSettingsStore> open(Log* log = nullptr) {
        SqliteSettingsOpen opened = SqliteSettingsStore::open(file(), SettingsDurability::PowerLoss, log);
        EXPECT_TRUE(opened.store) << opened.error;
        // Exactly one of the two is set: a store without an error text, or an error text without a
        // store.
        EXPECT_EQ(opened.store == nullptr, !opened.error.empty());
        return std::move(opened.store);
    }

    // For files that must be refused. The result is dropped on return, so nothing opened here
    // outlives the call.
    std::string openError() {
        SqliteSettingsOpen opened = SqliteSettingsStore::open(file());
        EXPECT_FALSE(opened.store);
        return opened.error;
    }

    // Runs SQL on the file behind the store's back, as a damaged or foreign file would be made.
    void tamper(const char* sql) {
        // Needs the store closed first, because an open store keeps other users out of the file.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        // The message is allocated by SQLite and must go back through its own free, which accepts
        // null when there was no error.
        sqlite3_free(error);
        sqlite3_close(db);
    }

    // A store with enough rows to span many pages.
    void fillAndClose() {
        // Values alone come to 400 * 200 = 80,000 bytes. The store closes when this function
        // returns, so callers can then read and rewrite the file's bytes.
        auto store = open();
        for (int i = 0; i < 400; ++i)
            store->setString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
    }

    // Destroyed with the fixture, after the locals of the test body, so a store still open at the
    // end of a test closes before its folder goes.
    TempFolder folder_;
};

// One value of each type, a key with an accent and a deleted key must all come back the same from
// a second store.
TEST_F(SqliteSettingsStoreTest, SurvivesARestart) {
    {
        auto store = open();
        store->setInt(keys::nbGold, 250);
        store->setInt(keys::kpa, 5);
        // 0.75 is exact in binary, so the comparison after the restart can be exact too.
        store->setFloat(keys::jaugeHumain, 0.75f);
        store->setString(keys::plateauBoisZebre, keys::plateauBoisZebre);
        store->setString(keys::langueChoisie, "French");
        store->deleteKey(keys::langueChoisie);
    }
    auto store = open();
    EXPECT_EQ(store->getInt(keys::nbGold), 250);
    EXPECT_EQ(store->getInt(keys::kpa), 5);
    // The key written was keys::kpa, which is a different key from the plain "kpa": the store must
    // not trim or normalise keys.
    EXPECT_FALSE(store->hasKey("kpa"));
    EXPECT_EQ(store->getFloat(keys::jaugeHumain), 0.75f);
    EXPECT_EQ(store->getString(keys::plateauBoisZebre), "bois zèbre");
    EXPECT_FALSE(store->hasKey(keys::langueChoisie));
    EXPECT_EQ(store->unsavedChanges(), 0u);
    EXPECT_EQ(store->lastError(), "");
}

// The order matters: the erase removes the 50 rows, while the write that follows it must survive.
TEST_F(SqliteSettingsStoreTest, DeleteAllSurvivesARestart) {
    {
        auto store = open();
        for (int i = 0; i < 50; ++i)
            store->setInt("key" + std::to_string(i), i);
        store->deleteAll();
        store->setInt("after", 1);
    }
    auto store = open();
    EXPECT_FALSE(store->hasKey("key0"));
    EXPECT_FALSE(store->hasKey("key49"));
    EXPECT_EQ(store->getInt("after"), 1);
}

// Pins the layout on disk by reading the table with plain SQLite. Type codes are 1 for int, 2 for
// float and 3 for text; keys and texts are stored as blobs. Changing any of these would make
// existing files unreadable.
TEST_F(SqliteSettingsStoreTest, KeepsTheTypeBesideTheValue) {
    {
        auto store = open();
        store->setInt("int", 7);
        store->setFloat("float", 7.0f);
        store->setString("text", "7");
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    // The cast makes the blob key sort and print as text, which fixes the row order as float, int,
    // text.
    ASSERT_EQ(sqlite3_prepare_v2(
                  db, "SELECT CAST(key AS TEXT), type, typeof(key), typeof(value) FROM settings ORDER BY 1",
                  -1, &statement, nullptr),
              SQLITE_OK);
    std::vector<std::string> rows;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        std::string row;
        for (int column = 0; column < 4; ++column) {
            row += reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            // A space follows the first three columns but not the last, giving for example "int 1
            // blob integer".
            row += column < 3 ? " " : "";
        }
        rows.push_back(row);
    }
    // The statement goes first, since sqlite3_close refuses to close a connection that still has
    // one.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    EXPECT_EQ(rows,
              (std::vector<std::string>{"float 2 blob real", "int 1 blob integer", "text 3 blob blob"}));
}

TEST_F(SqliteSettingsStoreTest, RowsThatDoNotHoldTheirTypeReadAsAbsent) {
    {
        auto store = open();
        store->setInt("good", 1);
    }
    // Each row breaks one rule. 1099511627776 is 2^40, a valid SQLite integer but too large for 32
    // bits; 'keyAsText' has a good type and value, but its key is text instead of a blob. The last
    // row is the tolerated case: an integer under the float type reads as 3.0.
    tamper("INSERT INTO settings VALUES(CAST('intHoldingText' AS BLOB), 1, 'seven');"
           "INSERT INTO settings VALUES(CAST('intTooLarge' AS BLOB), 1, 1099511627776);"
           "INSERT INTO settings VALUES(CAST('unknownType' AS BLOB), 9, 1);"
           "INSERT INTO settings VALUES(CAST('typeAsText' AS BLOB), 'one', 1);"
           "INSERT INTO settings VALUES(CAST('textHoldingInt' AS BLOB), 3, 12);"
           "INSERT INTO settings VALUES('keyAsText', 1, 5);"
           "INSERT INTO settings VALUES(CAST('floatAsInteger' AS BLOB), 2, 3);");
    RecordingLog log;
    auto store = open(&log);
    EXPECT_EQ(store->getInt("good"), 1);
    for (const char* key :
         {"intHoldingText", "intTooLarge", "unknownType", "typeAsText", "textHoldingInt", "keyAsText"}) {
        EXPECT_FALSE(store->hasKey(key)) << key;
        EXPECT_EQ(store->getInt(key), 0) << key;
        EXPECT_EQ(store->getString(key), "") << key;
    }
    EXPECT_EQ(store->getFloat("floatAsInteger"), 3.0f);
    // Six rows were unreadable, yet they share a single warning.
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    // An unreadable row is replaced by the next write of its key.
    store->setInt("intHoldingText", 7);
    // Closes the store so that the reopened one reads the replaced row from the file and not from
    // memory.
    store.reset();
    EXPECT_EQ(open()->getInt("intHoldingText"), 7);
}

// The bytes lack the SQLite header. Comparing them afterwards shows that the refusal neither
// repaired, replaced nor deleted the file.
TEST_F(SqliteSettingsStoreTest, AFileOfGarbageIsRefusedAndLeftAsItIs) {
    std::string garbage(8192, '\x5a');
    writeBytes(file(), garbage);
    EXPECT_NE(openError(), "");
    EXPECT_EQ(readBytes(file()), garbage);
}

// SQLite takes a file of zero bytes for a new database, so unlike garbage it opens and accepts
// writes.
TEST_F(SqliteSettingsStoreTest, AnEmptyFileIsAnEmptyStore) {
    writeBytes(file(), "");
    auto store = open();
    ASSERT_TRUE(store);
    store->setInt("key", 1);
    EXPECT_EQ(store->getInt("key"), 1);
}

TEST_F(SqliteSettingsStoreTest, ATruncatedFileIsRefused) {
    fillAndClose();
    std::string bytes = readBytes(file());
    // Checks the premise: the rows must have reached this file, and there must be enough of them
    // for half the file to be a real loss.
    ASSERT_GT(bytes.size(), 16384u);
    // The half that is kept still starts with an intact header, so a look at the first bytes is
    // not enough to refuse it.
    writeBytes(file(), bytes.substr(0, bytes.size() / 2));
    EXPECT_NE(openError(), "");
}

TEST_F(SqliteSettingsStoreTest, ADamagedPageIsRefused) {
    fillAndClose();
    // The length and the header stay as they were, so opening has to examine the table's pages to
    // notice. For a file of 100,000 bytes, the bytes from 50,000 to 52,047 are overwritten.
    std::string bytes = readBytes(file());
    ASSERT_GT(bytes.size(), 16384u);
    // Scribble over the middle of the file, where the table's pages are.
    for (std::size_t i = bytes.size() / 2; i < bytes.size() / 2 + 2048; ++i)
        bytes[i] = static_cast<char>(i * 7);
    writeBytes(file(), bytes);
    EXPECT_NE(openError(), "");
}

TEST_F(SqliteSettingsStoreTest, AFolderInPlaceOfTheFileIsRefused) {
    std::filesystem::create_directory(file());
    EXPECT_NE(openError(), "");
}

TEST_F(SqliteSettingsStoreTest, AFileFromANewerVersionIsRefused) {
    // Creates a valid file and closes it at once, leaving it free for tamper.
    open().reset();
    tamper("PRAGMA user_version=2");
    EXPECT_NE(openError().find("newer"), std::string::npos);
}

// Covers a second open within the same process; the next test covers another process. Closing the
// first store releases the file.
TEST_F(SqliteSettingsStoreTest, OneStoreOwnsTheFile) {
    auto first = open();
    first->setInt("owner", 1);
    EXPECT_NE(openError().find("in use"), std::string::npos);
    // The refused opener did not disturb the owner.
    first->setInt("owner", 2);
    EXPECT_EQ(first->unsavedChanges(), 0u);
    first.reset();
    EXPECT_EQ(open()->getInt("owner"), 2);
}

TEST_F(SqliteSettingsStoreTest, AnotherProcessCannotOpenTheFileWhileItIsOwned) {
    // The child is forked before this process opens the file, so that it shares no SQLite state.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    // The child leaves through _exit, so it neither returns into the test runner nor destroys the
    // fixture it copied from the parent.
    pid_t child = ::fork();
    if (child == 0) {
        char go = 0;
        // Blocks until the parent has the file open. Without this gate the child could open it
        // first and the result would depend on timing.
        if (::read(ready[0], &go, 1) != 1) ::_exit(2);
        SqliteSettingsOpen opened = SqliteSettingsStore::open(file());
        ::_exit(opened.store == nullptr && opened.error.find("in use") != std::string::npos ? 0 : 1);
    }
    ::close(ready[0]);
    auto owner = open();
    owner->setInt("owner", 1);
    ASSERT_EQ(::write(ready[1], "g", 1), 1);
    ::close(ready[1]);
    int status = 0;
    // The owner is still open while the parent waits, so the file is held during the child's whole
    // attempt.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(owner->getInt("owner"), 1);
}

TEST_F(SqliteSettingsStoreTest, TheFactoryFallsBackToMemoryWithALogLine) {
    writeBytes(file(), std::string(4096, 'x'));
    RecordingLog log;
    std::unique_ptr<SettingsStore> store = openSettingsStore(folder_.path(), log);
    ASSERT_TRUE(store);
    // The factory still hands out a usable store, but not the SQLite one: what is written to it
    // reads back, and the bad file keeps its bytes.
    EXPECT_EQ(dynamic_cast<SqliteSettingsStore*>(store.get()), nullptr);
    // Must stop the test on failure, because the next line reads lines[0].
    ASSERT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_NE(log.lines[0].text.find(file().string()), std::string::npos);
    store->setInt(keys::nbGold, 250);
    EXPECT_EQ(store->getInt(keys::nbGold), 250);
    EXPECT_EQ(readBytes(file()), std::string(4096, 'x'));
}

TEST_F(SqliteSettingsStoreTest, TheFactoryOpensTheFileInTheDataFolder) {
    RecordingLog log;
    {
        std::unique_ptr<SettingsStore> store = openSettingsStore(folder_.path(), log);
        ASSERT_NE(dynamic_cast<SqliteSettingsStore*>(store.get()), nullptr);
        store->setString(keys::plateauSkin, "default");
    }
    // Checked after the store has closed, so a normal open, write and close must all be silent.
    EXPECT_TRUE(log.lines.empty());
    EXPECT_TRUE(std::filesystem::exists(file()));
    EXPECT_EQ(open()->getString(keys::plateauSkin), "default");
}

TEST_F(SqliteSettingsStoreTest, AProcessKilledInsideATransactionLeavesNoneOfItsWrites) {
    // The temporary store closes at the end of this statement, before the fork, so no open SQLite
    // connection is carried into the child.
    open()->setInt(keys::nbGold, 900);
    int code = runInChild([&]() -> int {
        SqliteSettingsOpen opened = SqliteSettingsStore::open(file());
        if (!opened.store) return 10;
        // The kill comes from inside the callback, before the commit, so both writes must vanish
        // and the gold must read 900 again.
        opened.store->transaction([&] {
            opened.store->setInt(keys::nbGold, 400);
            opened.store->setString(keys::plateauBoisZebre, keys::plateauBoisZebre);
            ::raise(SIGKILL);
        });
        return 11;
    });
    // runInChild gives 128 plus the signal number for a killed child; 11 would mean that the kill
    // did not happen.
    ASSERT_EQ(code, 128 + SIGKILL);
    auto store = open();
    EXPECT_EQ(store->getInt(keys::nbGold), 900);
    EXPECT_FALSE(store->hasKey(keys::plateauBoisZebre));
}

// Below, the disk refuses writes: the file-size limit of a child process stands for a full disk
// (it holds for root too). Exit codes name the check that failed.
constexpr rlim_t smallFileLimit = 256 * 1024;

// Call it in a child, since the limit and the signal setting apply to the whole process. Only the
// soft limit moves; the hard one stays, which lets a process without privileges raise the soft
// limit again later.
bool setFileLimit(rlim_t soft) {
    std::signal(SIGXFSZ, SIG_IGN); // a write past the limit then fails with EFBIG
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
    limit.rlim_cur = soft;
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

TEST_F(SqliteSettingsStoreTest, ARefusedWriteIsReportedKeptInMemoryAndSavedLater) {
    open()->setInt("before", 1);
    // 1 MiB, four times the limit, so this value cannot fit however it is written.
    const std::string big(1024 * 1024, 'b');
    // Failed expectations inside the child would not reach the parent's results, so each check has
    // its own exit code.
    int code = runInChild([&]() -> int {
        RecordingLog log;
        SqliteSettingsOpen opened = SqliteSettingsStore::open(file(), SettingsDurability::PowerLoss, &log);
        if (!opened.store) return 10;
        SqliteSettingsStore& store = *opened.store;
        if (!setFileLimit(smallFileLimit)) return 11;

        store.setString("big", big);
        if (store.unsavedChanges() != 1) return 12;
        if (store.lastError().empty()) return 13;
        if (log.count(LogLevel::Error) != 1) return 14;
        if (store.getString("big") != big) return 15; // the running game reads back what it wrote

        store.setInt("small", 7); // small writes still reach the disk
        // Still 1: "big" remains pending while "small" was saved without it. Separate writes do
        // not hold each other back, unlike those of one transaction.
        if (store.unsavedChanges() != 1) return 16;
        store.flush(); // still refused
        if (store.unsavedChanges() != 1 || store.lastError().empty()) return 17;

        if (!setFileLimit(RLIM_INFINITY)) return 18;
        // With the limit lifted, the same pending write goes through, and success clears the last
        // error too.
        store.flush();
        if (store.unsavedChanges() != 0) return 19;
        if (!store.lastError().empty()) return 20;
        return 0;
    });
    ASSERT_EQ(code, 0);
    auto store = open();
    EXPECT_EQ(store->getInt("before"), 1);
    EXPECT_EQ(store->getInt("small"), 7);
    EXPECT_EQ(store->getString("big"), big);
}

TEST_F(SqliteSettingsStoreTest, AWriteNeverSavedIsLostWithALogLineAndTheFileStaysGood) {
    open()->setInt("before", 1);
    int code = runInChild([&]() -> int {
        // Declared outside the inner block because closing the store still logs, and the lines are
        // counted after that.
        RecordingLog log;
        {
            SqliteSettingsOpen opened =
                SqliteSettingsStore::open(file(), SettingsDurability::PowerLoss, &log);
            if (!opened.store) return 10;
            if (!setFileLimit(smallFileLimit)) return 11;
            opened.store->setString("big", std::string(1024 * 1024, 'b'));
            opened.store->deleteKey("before");
            if (opened.store->unsavedChanges() != 1) return 12; // the delete was saved
        }
        // The refused write, the refused retry when the store closes, and the loss.
        if (log.count(LogLevel::Error) != 3) return 13;
        if (log.lines.back().text.find("lost") == std::string::npos) return 14;
        return 0;
    });
    ASSERT_EQ(code, 0);
    auto store = open();
    EXPECT_FALSE(store->hasKey("big"));
    // The delete reached the file although an earlier write was stuck, so "before" is gone and so
    // is the unsaved "big".
    EXPECT_FALSE(store->hasKey("before"));
}

TEST_F(SqliteSettingsStoreTest, ARefusedEraseIsReplayedAtTheNextFlush) {
    {
        auto store = open();
        // 20 values of 20,000 characters make about 400,000 bytes, enough pages for the erase to
        // exceed the small limit set below.
        for (int i = 0; i < 20; ++i)
            store->setString("key" + std::to_string(i), std::string(20000, 'k'));
        store->flush();
    }
    int code = runInChild([&]() -> int {
        SqliteSettingsOpen opened = SqliteSettingsStore::open(file());
        if (!opened.store) return 10;
        SqliteSettingsStore& store = *opened.store;
        // Erasing rewrites pages into the log, which the limit refuses.
        if (!setFileLimit(16 * 1024)) return 11;
        store.deleteAll();
        if (store.hasKey("key0")) return 12;
        // The whole erase counts as one pending change, not one for each of the 20 keys.
        if (store.unsavedChanges() != 1) return 13;
        // Written after the refused erase, so the flush must keep that order: replaying the erase
        // last would remove this key as well.
        store.setInt("after", 1);
        if (!setFileLimit(RLIM_INFINITY)) return 14;
        store.flush();
        if (store.unsavedChanges() != 0) return 15;
        return 0;
    });
    ASSERT_EQ(code, 0);
    auto store = open();
    EXPECT_FALSE(store->hasKey("key0"));
    EXPECT_FALSE(store->hasKey("key19"));
    EXPECT_EQ(store->getInt("after"), 1);
}

// A refused commit keeps the transaction's writes together: none reaches the disk, a later write of
// one of them does not save it alone, and the next save that succeeds writes them all.
TEST_F(SqliteSettingsStoreTest, ARefusedTransactionIsSavedWholeOrNotAtAll) {
    // The balance on disk that both children start from; the first must leave it untouched for the
    // second.
    open()->setInt(keys::nbGold, 900);
    const std::string big(1024 * 1024, 'b');
    // In a child on a full disk: a purchase-like transaction refused, then `after` (exit codes from 20),
    // then a kill, so that only what reached the file remains.
    auto refusedThen = [&](const std::function<int(SqliteSettingsStore&)>& after) {
        return runInChild([&]() -> int {
            SqliteSettingsOpen opened = SqliteSettingsStore::open(file());
            if (!opened.store) return 10;
            SqliteSettingsStore& store = *opened.store;
            if (!setFileLimit(smallFileLimit)) return 11;
            store.transaction([&] {
                store.setInt(keys::nbGold, 400);
                store.setString("big", big);
            });
            // Both keys of the transaction count as pending, although the small one would have
            // fitted on its own.
            if (store.unsavedChanges() != 2 || store.lastError().empty()) return 12;
            if (store.getInt(keys::nbGold) != 400) return 13;
            // A nonzero code ends the child normally and names the failed check. On success the
            // SIGKILL that follows skips the store's closing retry, which might otherwise save the
            // pending writes.
            if (int code = after(store); code != 0) return code;
            ::raise(SIGKILL);
            return 14;
        });
    };
    int code = refusedThen([](SqliteSettingsStore& store) {
        // Replaces the pending 400 with 300, so the count stays at 2. The new value remains tied
        // to "big" and must not be saved by itself.
        store.setInt(keys::nbGold, 300); // refused again, with "big"
        return store.unsavedChanges() == 2 ? 0 : 20;
    });
    ASSERT_EQ(code, 128 + SIGKILL);
    {
        auto store = open();
        // 900, not 400 or 300: neither the transaction nor the later write of the same key reached
        // the file.
        EXPECT_EQ(store->getInt(keys::nbGold), 900);
        EXPECT_FALSE(store->hasKey("big"));
    }

    code = refusedThen([](SqliteSettingsStore& store) {
        if (!setFileLimit(RLIM_INFINITY)) return 20;
        // No flush is called: an ordinary write that succeeds carries the pending transaction with
        // it, leaving nothing unsaved before the kill.
        store.setInt(keys::kpa, 1); // saves the three together
        return store.unsavedChanges() == 0 && store.lastError().empty() ? 0 : 21;
    });
    ASSERT_EQ(code, 128 + SIGKILL);
    auto store = open();
    // 400 comes from the second child's own transaction; the 300 of the first child died with it.
    EXPECT_EQ(store->getInt(keys::nbGold), 400);
    EXPECT_EQ(store->getString("big"), big);
    EXPECT_EQ(store->getInt(keys::kpa), 1);
}

} // namespace
} // namespace semailles::platform
