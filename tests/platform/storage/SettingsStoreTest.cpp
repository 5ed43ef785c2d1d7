/*
 * Checks a key-value store kept in an SQLite file. Changes gather in memory, where reads see them
 * at once, and Flush or destruction writes them out together. A second store or a raw connection
 * on the same file shows what really reached the disk. When the file cannot be used, the store
 * sets it aside and carries on with a new one or, if no file can be made, works in memory only.
 */
#include "platform/storage/SettingsStore.h"
#include "platform/storage/DataDirectory.h"

#include "StorageTestUtil.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

using Engine::SettingsStore;
using StorageTest::LogCapture;
using StorageTest::TempDir;

namespace {

std::filesystem::path StoreFile(const TempDir& dir) {
    return dir.Path() / SettingsStore::kFileName;
}

} // namespace

TEST(SettingsStore, ChangesReachTheFileOnlyWhenFlushed) {
    TempDir dir;
    SettingsStore store(StoreFile(dir));
    store.SetString("model", "first");
    store.Flush();
    store.SetString("model", "second");
    store.SetString("other", "pending");
    EXPECT_EQ(store.GetString("model"), "second");

    {
        // A second store sees only what the file holds, so the two unflushed changes are absent.
        SettingsStore reader(StoreFile(dir));
        EXPECT_EQ(reader.GetString("model"), "first");
        EXPECT_FALSE(reader.HasKey("other"));
    }
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(store.HasPendingChanges());
    SettingsStore reader(StoreFile(dir));
    EXPECT_EQ(reader.GetString("model"), "second");
    EXPECT_EQ(reader.GetString("other"), "pending");
}

TEST(SettingsStore, DeleteKeyRemovesTheValueFromTheFile) {
    TempDir dir;
    {
        SettingsStore store(StoreFile(dir));
        store.SetString("a", "1");
        store.SetString("b", "2");
        store.Flush();
        store.DeleteKey("a");
        // Deleting a key that was never set is accepted and changes nothing.
        store.DeleteKey("never-set");
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetString("a", "fallback"), "fallback");
        store.Flush();
    }
    SettingsStore reader(StoreFile(dir));
    EXPECT_EQ(reader.Keys(), std::vector<std::string>{"b"});
}

// The key is saved first, so the later delete has to reach the file even though an unsaved change
// to the same key came before it. Merely dropping the pending change would bring back the value 1.
TEST(SettingsStore, SetThenDeleteBeforeFlushLeavesNothing) {
    TempDir dir;
    {
        SettingsStore store(StoreFile(dir));
        store.SetString("a", "1");
        store.Flush();
        store.SetString("a", "2");
        store.DeleteKey("a");
        store.Flush();
    }
    EXPECT_FALSE(SettingsStore(StoreFile(dir)).HasKey("a"));
}

TEST(SettingsStore, DestructionFlushesWhatIsPending) {
    TempDir dir;
    { SettingsStore(StoreFile(dir)).SetString("model", "kept"); }
    EXPECT_EQ(SettingsStore(StoreFile(dir)).GetString("model"), "kept");
}

TEST(SettingsStore, KeysAndValuesAreStoredVerbatim) {
    // Text that would break spliced SQL, quotes, non-ASCII and an embedded NUL all come back as given.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"'; DROP TABLE settings; --", "value"},
        {"key", "it's \"quoted\" ?1 :name"},
        {"ключ", "値 ☂"},
        {"", "empty key"},
        {"empty value", ""},
        {std::string("nul\0key", 7), std::string("a\0b", 3)},
    };
    TempDir dir;
    {
        SettingsStore store(StoreFile(dir));
        for (const auto& [key, value] : cases) store.SetString(key, value);
        ASSERT_TRUE(store.Flush());
    }
    SettingsStore reader(StoreFile(dir));
    for (const auto& [key, value] : cases) EXPECT_EQ(reader.GetString(key), value) << key;
    // Equal counts show that no two keys were merged and no extra one appeared, the empty key
    // included.
    EXPECT_EQ(reader.Keys().size(), cases.size());
}

TEST(SettingsStore, OpenInCreatesTheDataFolder) {
    TempDir dir;
    Engine::DataDirectory data(dir.Path() / "nested" / "fogshot");
    auto store = SettingsStore::OpenIn(data);
    store->SetString("k", "v");
    EXPECT_TRUE(store->Flush());
    EXPECT_TRUE(std::filesystem::is_regular_file(data.File(SettingsStore::kFileName)));
}

TEST(SettingsStore, AFolderThatCannotBeCreatedLeavesAStoreInMemory) {
    TempDir dir;
    StorageTest::WriteFile(dir.Path() / "blocker", "a file where a folder should be");
    LogCapture log;
    // One path component is a regular file, so no folder can be made below it. Values still work
    // for the life of the store, but Flush returns false because nothing was saved.
    SettingsStore store(dir.Path() / "blocker" / "fogshot" / SettingsStore::kFileName);
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
    store.SetString("model", "in memory");
    EXPECT_EQ(store.GetString("model"), "in memory");
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(StorageTest::ReadFile(dir.Path() / "blocker"), "a file where a folder should be");
}

TEST(SettingsStore, AFailedSaveNamesTheErrorThatHappened) {
    // A trigger stands in for the file system: RAISE(ROLLBACK) ends the transaction the way a
    // full disk does, RAISE(ABORT) leaves it open the way a read-only file does.
    struct Case {
        // Action for RAISE, which decides whether the transaction is still open when the error
        // arrives.
        const char* raise;
        const char* message;
    };
    for (const Case c :
         {Case{"ROLLBACK", "disk is full (injected)"}, Case{"ABORT", "read-only (injected)"}}) {
        SCOPED_TRACE(c.raise);
        TempDir dir;
        SettingsStore store(StoreFile(dir));
        store.SetString("model", "before");
        ASSERT_TRUE(store.Flush());
        // Saving an existing key goes through an INSERT, or this trigger would not fire on model.
        // The connection is a temporary and closes before the next save.
        StorageTest::OtherConnection(StoreFile(dir))
            .Exec(fmt::format(
                "CREATE TRIGGER refuse BEFORE INSERT ON settings BEGIN SELECT RAISE({}, '{}'); END", c.raise,
                c.message));

        LogCapture log;
        store.SetString("model", "after");
        EXPECT_FALSE(store.Flush());
        ASSERT_EQ(log.entries.size(), 1u) << log.All();
        EXPECT_EQ(log.entries.front().first, Engine::LogLevel::Error);
        // After ROLLBACK there is no transaction left, so a cleanup rollback would fail with an
        // error of its own; the log must still carry the first message.
        EXPECT_NE(log.entries.front().second.find(c.message), std::string::npos) << log.All();
        EXPECT_TRUE(store.HasPendingChanges());
        EXPECT_EQ(store.GetString("model"), "after");
        EXPECT_EQ(SettingsStore(StoreFile(dir)).GetString("model"), "before") << "nothing half written";
    }
}

TEST(SettingsStore, AReadableFileOfAnotherShapeStaysInUseWithItsOtherTables) {
    // The first table has no unique key, so SQLite would not stop a second row for the same key;
    // the other has an extra column with a default.
    const char* schemas[] = {
        "CREATE TABLE settings (key TEXT, value TEXT)",
        "CREATE TABLE settings (key TEXT PRIMARY KEY, value TEXT, changed INTEGER DEFAULT 0)",
    };
    for (const char* schema : schemas) {
        SCOPED_TRACE(schema);
        TempDir dir;
        {
            StorageTest::OtherConnection other(StoreFile(dir));
            other.Exec(schema);
            other.Exec("INSERT INTO settings (key, value) VALUES ('model', 'progress'), ('skin', '4')");
            other.Exec("CREATE TABLE achievements (name TEXT); INSERT INTO achievements VALUES ('first')");
        }
        LogCapture log;
        {
            SettingsStore store(StoreFile(dir));
            EXPECT_TRUE(log.entries.empty()) << log.All();
            EXPECT_FALSE(store.SetAsidePath().has_value());
            EXPECT_EQ(store.GetString("model"), "progress");
            store.SetString("model", "more progress");
            store.DeleteKey("skin");
            EXPECT_TRUE(store.Flush()) << log.All();
        }
        SettingsStore reopened(StoreFile(dir));
        EXPECT_EQ(reopened.Keys(), std::vector<std::string>{"model"});
        EXPECT_EQ(reopened.GetString("model"), "more progress");
        StorageTest::OtherConnection other(StoreFile(dir));
        // The file began with two rows: skin was deleted and model replaced. A bare insert into
        // the table without a primary key would have left two rows for model.
        EXPECT_EQ(other.Text("SELECT count(*) FROM settings"), "1") << "one row a key";
        EXPECT_EQ(other.Text("SELECT name FROM achievements"), "first");
    }
}

TEST(SettingsStore, AFileThatCanBeReadButNotWrittenIsSetAsideAndItsValuesGoOn) {
    TempDir dir;
    {
        StorageTest::OtherConnection other(StoreFile(dir));
        other.Exec("CREATE TABLE kept (key TEXT, value TEXT); INSERT INTO kept VALUES ('model', 'progress')");
        // A view can be read like a table, but SQLite refuses a plain insert into it, so the
        // values load while saving could not work.
        other.Exec("CREATE VIEW settings AS SELECT key, value FROM kept");
    }
    LogCapture log;
    {
        SettingsStore store(StoreFile(dir));
        ASSERT_TRUE(store.SetAsidePath().has_value());
        ASSERT_EQ(log.Count(Engine::LogLevel::Error), 1) << log.All();
        EXPECT_NE(log.entries.front().second.find("because it is a view"), std::string::npos) << log.All();
        // The value read from the old file was carried over; the last line of the test finds it in
        // the new file as well.
        EXPECT_EQ(store.GetString("model"), "progress");
        EXPECT_TRUE(store.Flush());
        // The set-aside file is still a whole database that opens under its new name.
        EXPECT_EQ(StorageTest::OtherConnection(*store.SetAsidePath()).Text("SELECT value FROM kept"),
                  "progress");
    }
    EXPECT_EQ(SettingsStore(StoreFile(dir)).GetString("model"), "progress");
}
