#include "platform/storage/SettingsStore.h"
#include "platform/storage/DataDirectory.h"

#include "StorageTestUtil.h"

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
        store.DeleteKey("never-set");
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetString("a", "fallback"), "fallback");
        store.Flush();
    }
    SettingsStore reader(StoreFile(dir));
    EXPECT_EQ(reader.Keys(), std::vector<std::string>{"b"});
}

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
    SettingsStore store(dir.Path() / "blocker" / "fogshot" / SettingsStore::kFileName);
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
    store.SetString("model", "in memory");
    EXPECT_EQ(store.GetString("model"), "in memory");
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(StorageTest::ReadFile(dir.Path() / "blocker"), "a file where a folder should be");
}
