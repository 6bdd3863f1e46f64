// When the browser's stores copy their files to IndexedDB: once per change, once per outermost
// transaction, never for a failed write of a file.
#include "platform/settings/memory_private_files.h"
#include "platform/settings/memory_settings_store.h"
#include "platform/settings/persisting_store.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace semailles::platform {
namespace {

// One change made to a fresh store, and how many times the copy callback must have run by the time
// it returns.
struct Case {
    const char* what;
    std::function<void(SettingsStore&)> change;
    int copies;
};

TEST(PersistingSettingsStore, CopiesOnceAfterEachChangeAndEachOutermostTransaction) {
    // The deletions run on an empty store and still expect one copy: for settings the call itself
    // counts, whether or not a key was there. Private files differ, as the last test shows.
    const Case cases[] = {
        {"a write", [](SettingsStore& s) { s.setInt("a", 1); }, 1},
        {"three writes", [](SettingsStore& s) { s.setInt("a", 1); s.setFloat("b", 2); s.setString("c", "x"); }, 3},
        {"a deletion", [](SettingsStore& s) { s.deleteKey("a"); }, 1},
        {"everything deleted", [](SettingsStore& s) { s.deleteAll(); }, 1},
        {"a flush", [](SettingsStore& s) { s.flush(); }, 1},
        {"a transaction of three writes",
         [](SettingsStore& s) { s.transaction([&] { s.setInt("a", 1); s.setInt("b", 2); s.setInt("c", 3); }); }, 1},
        {"a transaction inside another",
         [](SettingsStore& s) {
             s.transaction([&] {
                 s.setInt("a", 1);
                 // The inner transaction ends while the outer one is still open, so it must not
                 // copy. The end of the outer one makes the single copy for all three writes.
                 s.transaction([&] { s.setInt("b", 2); });
                 s.setInt("c", 3);
             });
         },
         1},
        {"reads only", [](SettingsStore& s) { (void)s.getInt("a"); (void)s.hasKey("b"); }, 0},
    };
    for (const Case& c : cases) {
        int copies = 0;
        // Each case gets its own store and counter, so no count carries over.
        PersistingSettingsStore store(std::make_unique<MemorySettingsStore>(), [&] { ++copies; });
        c.change(store);
        EXPECT_EQ(copies, c.copies) << c.what;
    }
}

TEST(PersistingSettingsStore, AThrowingInnerTransactionStillCopiesWhatTheOuterOneKeeps) {
    int copies = 0;
    PersistingSettingsStore store(std::make_unique<MemorySettingsStore>(), [&] { ++copies; });
    store.transaction([&] {
        store.setInt("kept", 1);
        // The exception is caught inside the outer function, which therefore ends normally and
        // keeps its own write. A nesting count left too high by the throw would mean no copy at
        // the end.
        EXPECT_THROW(store.transaction([&] {
            store.setInt("undone", 2);
            throw std::runtime_error("refused");
        }),
                     std::runtime_error);
        EXPECT_EQ(copies, 0) << "nothing is copied inside the outer transaction";
    });
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(store.getInt("kept"), 1);
    EXPECT_FALSE(store.hasKey("undone"));
}

TEST(PersistingPrivateFiles, CopiesAfterWritesAndRemovalsThatHappened) {
    int copies = 0;
    PersistingPrivateFiles files(std::make_unique<MemoryPrivateFiles>(), [&] { ++copies; });
    EXPECT_TRUE(files.write("profil", "x"));
    EXPECT_EQ(copies, 1);
    // Removing a file that is not there returns false and leaves the count at 1. The removal that
    // succeeds below brings it to 2.
    EXPECT_FALSE(files.remove("absent"));
    EXPECT_EQ(copies, 1) << "nothing changed, nothing to copy";
    EXPECT_TRUE(files.remove("profil"));
    EXPECT_EQ(copies, 2);
    EXPECT_FALSE(files.exists("profil"));
}

} // namespace
} // namespace semailles::platform
