#pragma once
// An append-only file of JSON lines, one line a call made to an outside service, kept so that an
// uploader could send them as they are. Writing never stops play: a spool that cannot be written
// (no folder, no rights, a full disk) logs once and drops the line; after a write succeeds again a
// new failure is logged again.
//
// A spool is kept to a size: a line that would take the file past kRotateBytes first moves the
// file aside to "<file>.1" (replacing the one there) and starts a new one, so each spool holds at
// most about twice that on disk, however many runs write to it.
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
    // 1 MiB: some thousands of runs of events.
    static constexpr std::uintmax_t kRotateBytes = 1024 * 1024;

    explicit JsonLineSpool(std::filesystem::path file, std::uintmax_t rotateBytes = kRotateBytes);
    ~JsonLineSpool();
    JsonLineSpool(const JsonLineSpool&) = delete;
    JsonLineSpool& operator=(const JsonLineSpool&) = delete;

    // Appends `line` (one JSON object, no newline) and flushes. False when it was dropped.
    bool Append(std::string_view line);

    const std::filesystem::path& File() const { return _file; }
    // Where the file goes when it is full.
    std::filesystem::path PreviousFile() const;
    int DroppedLines() const { return _dropped; }

    // Wall-clock milliseconds since the Unix epoch, from the run's clock when one is current.
    static std::int64_t WallClockMilliseconds();

private:
    void ReportFailure(const std::string& reason);
    bool Open();
    void Rotate();

    std::filesystem::path _file;
    std::uintmax_t _rotateBytes;
    std::uintmax_t _bytes = 0; // in the file, while it is open
    std::FILE* _stream = nullptr;
    bool _failureLogged = false;
    bool _rotateFailed = false;
    int _dropped = 0;
};

} // namespace Engine
