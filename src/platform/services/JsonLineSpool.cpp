#include "platform/services/JsonLineSpool.h"

#include "platform/log/Log.h"
#include "platform/time/Clock.h"

#include <cerrno>
#include <cstring>
#include <system_error>

namespace Engine {

JsonLineSpool::JsonLineSpool(std::filesystem::path file) : _file(std::move(file)) {}

JsonLineSpool::~JsonLineSpool() {
    if (_stream != nullptr) std::fclose(_stream);
}

bool JsonLineSpool::Append(std::string_view line) {
    if (_stream == nullptr) {
        std::error_code ec;
        std::filesystem::create_directories(_file.parent_path(), ec);
        _stream = std::fopen(_file.c_str(), "ab");
        if (_stream == nullptr) {
            ReportFailure(std::strerror(errno));
            return false;
        }
    }
    bool written =
        std::fwrite(line.data(), 1, line.size(), _stream) == line.size() && std::fputc('\n', _stream) != EOF;
    written = std::fflush(_stream) == 0 && written;
    if (!written) {
        ReportFailure(std::strerror(errno));
        // Reopen next time: a stream that failed mid-line may hold a partial line in its buffer.
        std::fclose(_stream);
        _stream = nullptr;
        return false;
    }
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
