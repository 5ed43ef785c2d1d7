#pragma once
// An append-only file of JSON lines, one line a call made to an outside service, kept so that an
// uploader could send them as they are. Writing never stops play: a spool that cannot be written
// (no folder, no rights, a full disk) logs once and drops the line; after a write succeeds again a
// new failure is logged again.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

class JsonLineSpool {
public:
    // The spools' folder inside the data directory.
    static constexpr std::string_view kAnalyticsFolder = "analytics";

    explicit JsonLineSpool(std::filesystem::path file);
    ~JsonLineSpool();
    JsonLineSpool(const JsonLineSpool&) = delete;
    JsonLineSpool& operator=(const JsonLineSpool&) = delete;

    // Appends `line` (one JSON object, no newline) and flushes. False when it was dropped.
    bool Append(std::string_view line);

    const std::filesystem::path& File() const { return _file; }
    int DroppedLines() const { return _dropped; }

    // Wall-clock milliseconds since the Unix epoch, from the run's clock when one is current.
    static std::int64_t WallClockMilliseconds();

private:
    void ReportFailure(const std::string& reason);

    std::filesystem::path _file;
    std::FILE* _stream = nullptr;
    bool _failureLogged = false;
    int _dropped = 0;
};

} // namespace Engine
