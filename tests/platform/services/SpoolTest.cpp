/*
 * Exercises a file of JSON lines that grows by appending, directly and through the two clients
 * that write their events to it. Append reports whether a line was written; lines that fail are
 * counted and dropped, and the log hears of the failure once. When a line would push the file past
 * its limit, the file is first moved to a second name ending in .1, replacing the one before.
 */
#include "platform/services/JsonLineSpool.h"
#include "platform/services/ProductAnalyticsClient.h"
#include "platform/services/VTManager.h"

#include "ServicesTestUtil.h"

#include <gtest/gtest.h>

using namespace ServicesTest;

TEST(ProductAnalyticsClient, TracksOneLineAnEventWithAtMostOneProperty) {
    TempDir dir;
    Engine::ProductAnalyticsClient client(dir.Path());
    // Tracked before Initialize, so it is dropped: the file ends with three lines, not four.
    client.Track("dropped_before_initialize");
    client.Initialize();
    client.Track("level_start_3");
    client.Track("arena_level_end_3", "count_shoot_arena", "0");

    std::vector<nlohmann::json> lines = ReadLines(dir.Path() / Engine::ProductAnalyticsClient::kSpoolName);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["type"], "initialize");
    EXPECT_EQ(lines[1]["event"], "level_start_3");
    EXPECT_EQ(lines[1]["properties"], nlohmann::json::object());
    EXPECT_EQ(lines[2]["event"], "arena_level_end_3");
    EXPECT_EQ(lines[2]["properties"], (nlohmann::json{{"count_shoot_arena", "0"}}));
    for (const auto& line : lines) EXPECT_TRUE(line["time"].is_number_integer());
}

TEST(JsonLineSpool, AppendsToWhatAnEarlierRunLeft) {
    TempDir dir;
    { Engine::JsonLineSpool(dir.Path() / "a.jsonl").Append(R"({"n":1})"); }
    Engine::JsonLineSpool spool(dir.Path() / "a.jsonl");
    spool.Append(R"({"n":2})");
    EXPECT_EQ(ReadFile(dir.Path() / "a.jsonl"), "{\"n\":1}\n{\"n\":2}\n");
}

// Two 15-byte lines make 30 bytes, which fits the limit of 40. The 16-byte third would make 46, so
// the pair moves aside and the new line starts a fresh file.
TEST(JsonLineSpool, AFullSpoolMovesAsideKeepingOnePreviousFileAcrossRuns) {
    TempDir dir;
    const auto file = dir.Path() / "a.jsonl";
    const auto previous = dir.Path() / "a.jsonl.1";
    const std::string line = R"({"n":12345678})"; // 15 bytes with its newline
    {
        Engine::JsonLineSpool spool(file, 40);
        EXPECT_EQ(spool.PreviousFile(), previous);
        for (int i = 0; i < 2; ++i) EXPECT_TRUE(spool.Append(line));
        EXPECT_FALSE(std::filesystem::exists(previous));
        EXPECT_TRUE(spool.Append(R"({"n":123456789})")); // past 40: the first two move aside
        EXPECT_EQ(ReadFile(previous), line + "\n" + line + "\n");
        EXPECT_EQ(ReadFile(file), "{\"n\":123456789}\n");
    }
    // A later run counts what the file holds already.
    for (int run = 0; run < 20; ++run) {
        // Opened anew each time, the spool has to start from the size on disk. The file goes from
        // 16 to 31 bytes, then 46 would be too many, so it moves aside and restarts at 15; after
        // that it alternates between 30 and 15.
        Engine::JsonLineSpool spool(file, 40);
        EXPECT_TRUE(spool.Append(line));
    }
    EXPECT_LE(std::filesystem::file_size(file), 40u);
    EXPECT_LE(std::filesystem::file_size(previous), 40u);
    EXPECT_EQ(ReadFile(file).substr(0, line.size()), line);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 2)
        << "one previous file only";
}

TEST(JsonLineSpool, AFullDiskLogsOnceAndDropsTheEvents) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    TempDir dir;
    // Writes to /dev/full fail with a no-space error, and the link gives it a name in the folder
    // that the warning can be searched for.
    std::filesystem::create_symlink("/dev/full", dir.Path() / "full.jsonl");
    LogCapture log;
    Engine::JsonLineSpool spool(dir.Path() / "full.jsonl");
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(spool.Append(R"({"event":"x"})"));
    EXPECT_EQ(spool.DroppedLines(), 5);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1);
    EXPECT_NE(log.All().find("full.jsonl"), std::string::npos);
}

TEST(JsonLineSpool, AFolderThatCannotBeMadeLogsOnceAndTheClientKeepsGoing) {
    TempDir dir;
    // A regular file takes the name, so the folder cannot be created. The three dropped lines are
    // the initialize line and two events.
    std::ofstream(dir.Path() / "analytics") << "a file where the folder should be";
    LogCapture log;
    Engine::ProductAnalyticsClient client(dir.Path() / "analytics");
    client.Initialize();
    client.Track("a");
    client.Track("b", "k", "v");
    EXPECT_EQ(client.Spool().DroppedLines(), 3);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1);
}

TEST(VTManager, RecordsStartsAndFinishesInTheLogAndItsSpool) {
    TempDir dir;
    LogCapture log;
    Engine::VTManager publisher(dir.Path());
    publisher.OnGameStarted(3);
    publisher.OnGameFinished(true, 12.3f);
    publisher.OnGameFinished(false, 0.0f);

    std::vector<nlohmann::json> lines = ReadLines(dir.Path() / Engine::VTManager::kSpoolName);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["type"], "game_started");
    EXPECT_EQ(lines[0]["properties"], (nlohmann::json{{"level", 3}}));
    EXPECT_EQ(lines[1]["type"], "game_finished");
    // The float 12.3f widened to double is about 12.30000019, so the score has to be written in
    // its short form to equal 12.3 here.
    EXPECT_EQ(lines[1]["properties"], (nlohmann::json{{"levelComplete", true}, {"score", 12.3}}));
    EXPECT_EQ(lines[2]["properties"], (nlohmann::json{{"levelComplete", false}, {"score", 0}}));
    EXPECT_EQ(log.Count(Engine::LogLevel::Info), 3);
    EXPECT_NE(log.entries[0].second.find("level 3"), std::string::npos);
}
