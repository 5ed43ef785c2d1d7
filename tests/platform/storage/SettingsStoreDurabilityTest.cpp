// The player's file survives kills mid-save and is never deleted when it goes bad.
#include "platform/storage/SettingsStore.h"

#include "StorageTestUtil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using Engine::SettingsStore;
using StorageTest::LogCapture;
using StorageTest::ReadFile;
using StorageTest::TempDir;
using StorageTest::WriteFile;

namespace {

// Large enough to span many database pages, so a torn write could not hide.
std::string Version(int i) {
    // The text depends on i alone, so a reader can rebuild the whole expected value from its
    // number. Size cycles through five steps from 20000 to 48000 and the letter through 26:
    // Version(7) is "v7:" and 34000 times h, and its neighbours differ in both.
    return "v" + std::to_string(i) + ":" +
           std::string(20000 + (i % 5) * 7000, static_cast<char>('a' + i % 26));
}

// Takes the digits between the leading v and the first colon, so "v7:hhh" gives 7. The text must
// have the form Version makes; stoi throws if there are no digits.
int VersionNumber(const std::string& text) {
    return std::stoi(text.substr(1, text.find(':') - 1));
}

// Runs in the child process and loops until killed. The store is opened here, after the fork,
// because an SQLite connection must not be carried from parent to child.
[[noreturn]] void SaveForever(const std::filesystem::path& file) {
    SettingsStore store(file);
    // Going on from the last saved number keeps versions rising across children, which the parent
    // relies on.
    int next = store.HasKey("counter") ? std::stoi(*store.GetString("counter")) + 1 : 0;
    for (;; ++next) {
        // Both keys go out in one Flush, so they must reach the file together; a mismatch shows a
        // save cut in half.
        store.SetString("model", Version(next));
        store.SetString("counter", std::to_string(next));
        store.Flush();
    }
}

std::vector<std::filesystem::path> SetAsideFiles(const TempDir& dir) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        if (entry.path().filename().string().find(".unusable-") != std::string::npos)
            files.push_back(entry.path());
    return files;
}

} // namespace

TEST(SettingsStoreDurability, AKillWhileSavingLeavesOneOfTheSavedVersions) {
    TempDir dir;
    const std::filesystem::path file = dir.Path() / SettingsStore::kFileName;
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayMs(1, 40);
    // Stays -1 until some round finds a saved value; after that a missing value is a failure.
    int lastSeen = -1;
    int rounds = 0;
    // Kill at random moments until the child has saved hundreds of times in all.
    while ((lastSeen < 300 && rounds < 200) || rounds < 10) {
        ++rounds;
        pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) SaveForever(file);
        // The wait is 1 to 40 ms plus up to 999 microseconds, so the kill can land while the store
        // is opening, between saves or inside one.
        std::this_thread::sleep_for(std::chrono::microseconds(delayMs(random) * 1000 + random() % 1000));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Fails if the child had exited by itself before the signal reached it.
        ASSERT_TRUE(WIFSIGNALED(status));

        LogCapture log;
        SettingsStore store(file);
        ASSERT_TRUE(store.IsPersistent());
        ASSERT_EQ(log.Count(Engine::LogLevel::Error), 0) << "round " << rounds;
        std::optional<std::string> model = store.GetString("model");
        if (!model) {
            ASSERT_EQ(lastSeen, -1) << "a saved value vanished in round " << rounds;
            continue;
        }
        int version = VersionNumber(*model);
        ASSERT_EQ(*model, Version(version)) << "torn value in round " << rounds;
        ASSERT_EQ(store.GetString("counter"), std::to_string(version))
            << "half a transaction in round " << rounds;
        // Equal is allowed, since a child may die before it saves anything new; a lower number
        // would mean a finished save was lost.
        ASSERT_GE(version, lastSeen);
        lastSeen = version;
    }
    // The loop also stops after 200 rounds, so reaching 300 has to be checked separately.
    EXPECT_GE(lastSeen, 300);
    EXPECT_TRUE(SetAsideFiles(dir).empty());
}

struct CorruptCase {
    const char* name;
    // Ruins the closed store file in one particular way. It is a plain function pointer, so the
    // lambdas given for it cannot capture.
    void (*spoil)(const std::filesystem::path& file);
};

class SettingsStoreCorruptFile : public testing::TestWithParam<CorruptCase> {};

// Fills and closes a store, spoils its file, then opens it again. The bad file must survive under
// another name, the log must name both paths in a single error, and the new store must save
// normally.
TEST_P(SettingsStoreCorruptFile, IsKeptAsideAndAFreshStoreStarts) {
    TempDir dir;
    const std::filesystem::path file = dir.Path() / SettingsStore::kFileName;
    {
        SettingsStore store(file);
        for (int i = 0; i < 50; ++i) store.SetString("key" + std::to_string(i), Version(i));
        store.Flush();
    }
    GetParam().spoil(file);
    // In the folder case there are no bytes to compare, only the one entry set aside.
    const bool wasFile = std::filesystem::is_regular_file(file);
    const std::string spoiled = wasFile ? ReadFile(file) : "";

    LogCapture log;
    {
        SettingsStore store(file);
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_TRUE(store.Keys().empty());
        ASSERT_TRUE(store.SetAsidePath().has_value());
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
        EXPECT_NE(log.entries.front().second.find(file.string()), std::string::npos);
        EXPECT_NE(log.entries.front().second.find(store.SetAsidePath()->string()), std::string::npos);
        store.SetString("model", "fresh start");
        EXPECT_TRUE(store.Flush());
    }
    std::vector<std::filesystem::path> aside = SetAsideFiles(dir);
    ASSERT_EQ(aside.size(), 1u);
    if (wasFile) {
        EXPECT_EQ(ReadFile(aside.front()), spoiled);
    }

    SettingsStore reopened(file);
    EXPECT_EQ(reopened.GetString("model"), "fresh start");
    EXPECT_FALSE(reopened.SetAsidePath().has_value());
    EXPECT_EQ(SetAsideFiles(dir).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsStoreCorruptFile,
                         testing::Values(CorruptCase{"NotADatabase",
                                                     [](const std::filesystem::path& file) {
                                                         WriteFile(file, std::string(5000, 'x') +
                                                                             "this was never a database");
                                                     }},
                                         CorruptCase{"DamagedPages",
                                                     [](const std::filesystem::path& file) {
                                                         // At most bytes 4096 to 16383 are overwritten, and
                                                         // the length stays the same.
                                                         std::string bytes = ReadFile(file);
                                                         // Keep the header, wreck the pages behind it (the
                                                         // table's root among them).
                                                         for (size_t i = 4096;
                                                              i < bytes.size() && i < 4096 * 4; ++i)
                                                             bytes[i] = static_cast<char>(0xA5);
                                                         WriteFile(file, bytes);
                                                     }},
                                         CorruptCase{"AFolderInItsPlace",
                                                     [](const std::filesystem::path& file) {
                                                         std::filesystem::remove(file);
                                                         std::filesystem::create_directory(file);
                                                     }}),
                         [](const testing::TestParamInfo<CorruptCase>& info) { return info.param.name; });
