/*
 * Appends lines to a file that is opened on the first Append and stays open between calls. Append
 * checks the running byte count, rotates when the line would not fit, then writes and flushes. A
 * failed open or write goes through ReportFailure and leaves the stream null, so the next Append
 * tries to open again.
 */
#include "platform/services/JsonLineSpool.h"

#include "platform/log/Log.h"
#include "platform/time/Clock.h"

#include <cerrno>
#include <cstring>
#include <system_error>

namespace Engine {

JsonLineSpool::JsonLineSpool(std::filesystem::path file, std::uintmax_t rotateBytes)
    : _file(std::move(file)), _rotateBytes(rotateBytes) {}

std::filesystem::path JsonLineSpool::PreviousFile() const {
    std::filesystem::path previous = _file;
    previous += ".1";
    return previous;
}

bool JsonLineSpool::Open() {
    std::error_code ec;
    std::filesystem::create_directories(_file.parent_path(), ec);
    // A failure to create the folder is not checked above; it shows up here as a failed open.
    _stream = std::fopen(_file.c_str(), "ab");
    if (_stream == nullptr) {
        ReportFailure(std::strerror(errno));
        return false;
    }
    // What earlier runs left counts too; a device or an unreadable size counts as empty.
    std::uintmax_t size =
        std::filesystem::is_regular_file(_file, ec) ? std::filesystem::file_size(_file, ec) : 0;
    _bytes = ec ? 0 : size;
    return true;
}

// Needs an open stream and leaves none, so the caller must Open afterwards. Closing first keeps
// later lines from following the renamed file.
void JsonLineSpool::Rotate() {
    std::fclose(_stream);
    _stream = nullptr;
    std::error_code ec;
    std::filesystem::rename(_file, PreviousFile(), ec);
    if (!ec) return;
    // Not moved aside: keep appending to the one file for this run rather than lose lines.
    _rotateFailed = true;
    Logger::Warning("Analytics spool " + _file.string() + " cannot be moved aside (" + ec.message() +
                    "); it grows past its size for this run");
}

JsonLineSpool::~JsonLineSpool() {
    if (_stream != nullptr) std::fclose(_stream);
}

bool JsonLineSpool::Append(std::string_view line) {
    if (_stream == nullptr && !Open()) return false;
    // The 1 is the newline. With a limit of 100 and 90 bytes held, a line of 9 still fits and one
    // of 10 rotates. An empty file is never rotated, so an oversized line is written alone.
    if (!_rotateFailed && _bytes > 0 && _bytes + line.size() + 1 > _rotateBytes) {
        Rotate();
        if (!Open()) return false;
    }
    bool written =
        std::fwrite(line.data(), 1, line.size(), _stream) == line.size() && std::fputc('\n', _stream) != EOF;
    // The flush stands first so that it runs even after a failed write.
    written = std::fflush(_stream) == 0 && written;
    if (!written) {
        // Reported before fclose, which could overwrite errno.
        ReportFailure(std::strerror(errno));
        // Reopen next time: a stream that failed mid-line may hold a partial line in its buffer.
        std::fclose(_stream);
        _stream = nullptr;
        return false;
    }
    _bytes += line.size() + 1;
    _failureLogged = false;
    return true;
}

std::int64_t JsonLineSpool::WallClockMilliseconds() {
    if (Clock* clock = Engine::Current<Clock>::TryGet()) return clock->WallClockMilliseconds();
    return SystemTimeSource().WallClockMilliseconds();
}

void JsonLineSpool::ReportFailure(const std::string& reason) {
    ++_dropped;
    if (_failureLogged) return;
    _failureLogged = true;
    Logger::Warning("Analytics spool " + _file.string() + " cannot be written (" + reason +
                    "); its events are dropped until it can");
}

} // namespace Engine
