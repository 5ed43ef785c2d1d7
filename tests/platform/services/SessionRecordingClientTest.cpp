/*
 * Drives a session recording client against a temporary folder and reads back the JSON lines it
 * spools there. A key is checked first; a good one starts the client and writes a start line, and
 * each later event adds one line. A rejected key leaves no spool at all. Where the spooled time
 * matters, a manual time source is put in scope before the client runs.
 */
#include "platform/services/SessionRecordingClient.h"
#include "platform/time/Clock.h"

#include "ServicesTestUtil.h"

#include <gtest/gtest.h>

using Engine::SessionRecordingClient;
using namespace ServicesTest;

namespace {

const std::string kKey = "0123456789abcdefABCDEF0123456789abcdef01";

} // namespace

// Length and alphabet are tested apart: 39 and 41 characters fail although all are hex, while a
// leading g or space fails at the right length of 40. Upper and lower case both pass.
TEST(SessionRecordingClient, AcceptsOnlyFortyHexDigits) {
    const std::pair<std::string, bool> cases[] = {
        {kKey, true},        {std::string(40, 'f'), true},  {kKey.substr(1), false},
        {kKey + "0", false}, {"g" + kKey.substr(1), false}, {" " + kKey.substr(1), false},
        {"", false},
    };
    for (const auto& [key, valid] : cases)
        EXPECT_EQ(SessionRecordingClient::IsValidProjectKey(key), valid) << key;
    EXPECT_TRUE(SessionRecordingClient::IsValidProjectKey(SessionRecordingClient::kDevelopmentKey));
}

// Four characters stay at each end of a 40-character key, so 32 stars stand between them. A
// five-character key is starred throughout, one star a character.
TEST(SessionRecordingClient, MaskShowsOnlyTheEnds) {
    EXPECT_EQ(SessionRecordingClient::MaskKey(kKey), "0123" + std::string(32, '*') + "ef01");
    EXPECT_EQ(SessionRecordingClient::MaskKey("short"), "*****");
}

TEST(SessionRecordingClient, KeySettingComesFromTheEnvironmentThenTheFileThenTheBuild) {
    TempDir dir;
    const std::string fileKey(40, 'b');
    {
        ScopedEnv env(SessionRecordingClient::kKeyVariable, std::nullopt);
        EXPECT_EQ(SessionRecordingClient::ProjectKeySetting(dir.Path()),
                  SessionRecordingClient::kDevelopmentKey);
        // The stream is a temporary that closes at the end of this statement, so the text is in
        // the file before the next lookup. Only the first line counts, with the spaces around it
        // trimmed.
        std::ofstream(dir.Path() / SessionRecordingClient::kKeyFileName)
            << "  " << fileKey << "  \nsecond line\n";
        EXPECT_EQ(SessionRecordingClient::ProjectKeySetting(dir.Path()), fileKey);
    }
    // The key file is still there, so this shows the variable beating it.
    ScopedEnv env(SessionRecordingClient::kKeyVariable, kKey);
    EXPECT_EQ(SessionRecordingClient::ProjectKeySetting(dir.Path()), kKey);
}

TEST(SessionRecordingClient, SpoolsStartAndEventsWithTheWallClockAndNeverTheWholeKey) {
    TempDir dir;
    Engine::Clock clock(std::make_unique<Engine::ManualTimeSource>(1'700'000'123'456));
    Engine::Clock::Scope scope(clock);
    LogCapture log;
    SessionRecordingClient client(dir.Path());
    ASSERT_TRUE(client.StartWithKey(kKey));
    client.StartRecording();
    client.LogEvent("level_start_7");
    client.LogEvent("wave_start_2", R"({"time":"12","wave":"1"})");

    std::vector<nlohmann::json> lines = ReadLines(dir.Path() / SessionRecordingClient::kSpoolName);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["type"], "start");
    EXPECT_EQ(lines[0]["project_key"], SessionRecordingClient::MaskKey(kKey));
    EXPECT_EQ(lines[1]["type"], "start_recording");
    EXPECT_EQ(lines[2]["event"], "level_start_7");
    // An event logged without properties has no such field, rather than an empty object.
    EXPECT_FALSE(lines[2].contains("properties"));
    EXPECT_EQ(lines[3]["event"], "wave_start_2");
    EXPECT_EQ(lines[3]["properties"], nlohmann::json::parse(R"({"time":"12","wave":"1"})"));
    for (const auto& line : lines) EXPECT_EQ(line["time"], 1'700'000'123'456);

    const std::string spool = ReadFile(dir.Path() / SessionRecordingClient::kSpoolName);
    EXPECT_EQ(spool.find(kKey), std::string::npos);
    EXPECT_EQ(log.All().find(kKey), std::string::npos);
}

// Both folders get the same start line and one event, then are compared byte for byte. The manual
// clock is needed for that, as it gives both clients the same time.
TEST(SessionRecordingClient, PropertiesGivenAsPairsWriteTheLineTheirJsonTextWrites) {
    Engine::Clock clock(std::make_unique<Engine::ManualTimeSource>(1'700'000'123'456));
    Engine::Clock::Scope scope(clock);
    struct Case {
        std::vector<std::pair<std::string, std::string>> pairs;
        std::string json;
    };
    const Case cases[] = {
        {{{"time", "12"}, {"wave", "1"}}, R"({"time":"12","wave":"1"})"},
        {{{"name", "a \"b\" \\ \u00e9\t"}}, R"({"name":"a \"b\" \\ \u00e9\t"})"},
        // A repeated key keeps its first place and its last value.
        {{{"time", "1"}, {"wave", "2"}, {"time", "3"}}, R"({"time":"3","wave":"2"})"},
        {{}, "{}"},
    };
    for (const Case& c : cases) {
        TempDir fromPairs;
        TempDir fromText;
        SessionRecordingClient a(fromPairs.Path());
        SessionRecordingClient b(fromText.Path());
        ASSERT_TRUE(a.StartWithKey(kKey));
        ASSERT_TRUE(b.StartWithKey(kKey));
        a.LogEvent("target_killed_3", c.pairs);
        b.LogEvent("target_killed_3", c.json);
        EXPECT_EQ(ReadFile(fromPairs.Path() / SessionRecordingClient::kSpoolName),
                  ReadFile(fromText.Path() / SessionRecordingClient::kSpoolName))
            << c.json;
    }
}

TEST(SessionRecordingClient, ABadKeyLeavesTheServiceOffAndDropsEvents) {
    TempDir dir;
    LogCapture log;
    // Still 40 characters long, so it is the final z alone that fails the check.
    const std::string badKey = kKey.substr(0, 39) + "z";
    SessionRecordingClient client(dir.Path());
    EXPECT_FALSE(client.StartWithKey(badKey));
    client.StartRecording();
    client.LogEvent("level_start_1");
    EXPECT_FALSE(client.IsStarted());
    // One error covers the rejected start and the two ignored calls after it.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
    EXPECT_EQ(log.All().find(badKey), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / SessionRecordingClient::kSpoolName));
}
