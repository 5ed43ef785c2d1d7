#pragma once
// Client of the session-recording service. It records what it is sent into
// <analytics folder>/session-recording.jsonl: a start line (with the project key masked) and one
// line a custom event, each with the wall-clock time.
//
// The project key is a setting: $FOGSHOT_SESSION_KEY, else the first line of
// <data dir>/session-recording.key, else the development key built in. It must be 40 hexadecimal
// digits; it is never written in full to the log or the spool. With a bad key the service does not
// start and its events are dropped.
#include "platform/services/JsonLineSpool.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class SessionRecordingClient {
public:
    static constexpr std::string_view kSpoolName = "session-recording.jsonl";
    static constexpr std::string_view kKeyFileName = "session-recording.key";
    static constexpr const char* kKeyVariable = "FOGSHOT_SESSION_KEY";
    static constexpr std::string_view kDevelopmentKey = "5e551017c0de0f0c5a7f09d5b0a4d1e6c3f8a2b7";
    static constexpr std::size_t kKeyLength = 40;

    explicit SessionRecordingClient(const std::filesystem::path& analyticsFolder);

    // The configured key, found as the class comment says.
    static std::string ProjectKeySetting(const std::filesystem::path& dataDir);
    static bool IsValidProjectKey(std::string_view key);
    // The first and last four characters of a well-formed key; only stars for anything shorter.
    static std::string MaskKey(std::string_view key);

    // False (and logged, key masked) when the key is not 40 hexadecimal digits.
    bool StartWithKey(std::string_view projectKey);
    void StartRecording();
    void LogEvent(std::string_view name);
    // `propertiesJson` is the JSON text of the event's properties.
    void LogEvent(std::string_view name, std::string_view propertiesJson);
    // The same line as for the JSON text of an object of these text properties, built directly.
    void LogEvent(std::string_view name, const std::vector<std::pair<std::string, std::string>>& properties);

    bool IsStarted() const { return _started; }
    bool IsRecording() const { return _recording; }
    const JsonLineSpool& Spool() const { return _spool; }

private:
    void Write(std::string_view type, std::string_view name, const std::string_view* propertiesJson);

    JsonLineSpool _spool;
    std::string _maskedKey;
    std::string _line; // the line being written
    bool _started = false;
    bool _recording = false;
};

} // namespace Engine
