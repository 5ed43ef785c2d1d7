// Another program with the player's file open: a reader never holds up a save, and a save that
// meets another writer is kept and goes out later, never lost.
#include "platform/storage/SettingsStore.h"

#include "StorageTestUtil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

using Engine::SettingsStore;
using StorageTest::LogCapture;
using StorageTest::OtherConnection;
using StorageTest::TempDir;

namespace {

std::filesystem::path StoreFile(const TempDir& dir) {
    return dir.Path() / SettingsStore::kFileName;
}

} // namespace

// With a rollback journal an open read transaction would block the commit; the saves can go
// through here because SQLite's write-ahead log lets one writer work beside readers.
TEST(SettingsStoreSharedFile, AReaderHoldingATransactionDoesNotStopASave) {
    TempDir dir;
    SettingsStore store(StoreFile(dir));
    store.SetString("model", "before");
    ASSERT_TRUE(store.Flush());

    OtherConnection reader(StoreFile(dir));
    reader.Exec("BEGIN");
    // A plain BEGIN takes no snapshot yet; this first read does, so it has to come before the
    // saves.
    EXPECT_EQ(reader.Text("SELECT value FROM settings WHERE key = 'model'"), "before");

    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        store.SetString("model", "saved " + std::to_string(i));
        EXPECT_TRUE(store.Flush()) << "save " << i << " with the reader there";
    }
    EXPECT_TRUE(log.entries.empty()) << log.All();
    EXPECT_EQ(reader.Text("SELECT value FROM settings WHERE key = 'model'"), "before")
        << "the reader keeps the snapshot it began with";
    reader.Exec("COMMIT");
    EXPECT_EQ(reader.Text("SELECT value FROM settings WHERE key = 'model'"), "saved 2");
    EXPECT_EQ(SettingsStore(StoreFile(dir)).GetString("model"), "saved 2");
}

TEST(SettingsStoreSharedFile, ASaveThatMeetsAnotherWriterIsKeptForTheNextFlush) {
    TempDir dir;
    SettingsStore store(StoreFile(dir));
    store.SetString("model", "before");
    ASSERT_TRUE(store.Flush());

    LogCapture log;
    {
        OtherConnection writer(StoreFile(dir));
        // IMMEDIATE takes the write lock at once, without needing any statement that writes.
        writer.Exec("BEGIN IMMEDIATE");
        store.SetString("model", "progress");
        EXPECT_FALSE(store.Flush());
        store.SetString("other", "later");
        EXPECT_FALSE(store.Flush());
        EXPECT_TRUE(store.HasPendingChanges());
        EXPECT_EQ(store.GetString("model"), "progress") << "what could not be written is still read";
        writer.Exec("ROLLBACK");
    }
    // Both failed flushes share one entry, and it is only a warning: the changes are still held in
    // memory.
    ASSERT_EQ(log.entries.size(), 1u) << "one entry for the streak:\n" << log.All();
    EXPECT_EQ(log.entries.front().first, Engine::LogLevel::Warning);
    EXPECT_NE(log.entries.front().second.find("database is locked"), std::string::npos) << log.All();
    EXPECT_NE(log.entries.front().second.find(StoreFile(dir).string()), std::string::npos);

    // With the lock gone, one flush writes what both failed ones left pending.
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(store.HasPendingChanges());
    SettingsStore reopened(StoreFile(dir));
    EXPECT_EQ(reopened.GetString("model"), "progress");
    EXPECT_EQ(reopened.GetString("other"), "later");
}

TEST(SettingsStoreSharedFile, ClosingWaitsForAWriterThatEndsSoon) {
    TempDir dir;
    // Held by pointer so that the test decides when the destructor runs.
    auto store = std::make_unique<SettingsStore>(StoreFile(dir));
    OtherConnection writer(StoreFile(dir));
    writer.Exec("BEGIN IMMEDIATE");
    store->SetString("model", "last save of the run");
    EXPECT_FALSE(store->Flush());
    // The writer ends while the closing store waits for it.
    std::thread other([&writer] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        writer.Exec("ROLLBACK");
    });
    // The destructor makes the last save. It starts while the lock is held and has to outlast the
    // other thread's 200 ms sleep, or the value would be lost.
    store.reset();
    // Joined before writer goes out of scope, as the thread uses it by reference.
    other.join();
    EXPECT_EQ(SettingsStore(StoreFile(dir)).GetString("model"), "last save of the run");
}

TEST(SettingsStoreSharedFile, ChangesThatCannotBeSavedAtCloseAreLoggedOnce) {
    TempDir dir;
    OtherConnection writer(StoreFile(dir));
    LogCapture log;
    {
        SettingsStore store(StoreFile(dir));
        // Taken after the store has opened, so opening is not disturbed, and held until the store
        // is gone, so the save at close fails too.
        writer.Exec("BEGIN IMMEDIATE");
        store.SetString("model", "progress");
        EXPECT_FALSE(store.Flush());
    }
    writer.Exec("ROLLBACK");
    // A flush that meets the lock logs a warning, so the single error is the one written at close.
    ASSERT_EQ(log.Count(Engine::LogLevel::Error), 1) << log.All();
    EXPECT_NE(log.All().find("could not be saved (database is locked)"), std::string::npos) << log.All();
}
