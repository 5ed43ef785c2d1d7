/*
 * Sends each message to the console on stderr, to a run log if one is open, and to a capture
 * callback if one is set. All three live in one LogState behind State(). The console level filters
 * only the console; the file and the capture get every message. The sinks are spdlog's
 * single-threaded kind, so logging calls must not overlap.
 */
#include "platform/log/Log.h"

#include "platform/base/Assert.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace Engine {
namespace {

struct LogState {
    std::shared_ptr<spdlog::logger> console;
    std::shared_ptr<spdlog::logger> file;
    Logger::Capture capture;
    LogLevel consoleLevel = LogLevel::Info;

    LogState() {
        console =
            std::make_shared<spdlog::logger>("fogshot", std::make_shared<spdlog::sinks::stderr_sink_st>());
        console->set_pattern("[%l] %v");
        // Lets everything through, leaving the choice to the consoleLevel test in Write.
        console->set_level(spdlog::level::trace);
    }
};

// Built on the first call, so logging works even during static initialisation.
LogState& State() {
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return spdlog::level::info;
    case LogLevel::Warning:
        return spdlog::level::warn;
    case LogLevel::Error:
        return spdlog::level::err;
    case LogLevel::Exception:
        return spdlog::level::critical;
    }
    return spdlog::level::info;
}

} // namespace

void Logger::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    // The message is an argument and not the format string, so braces in it are printed as they
    // are.
    if (level >= s.consoleLevel) s.console->log(ToSpd(level), "{}", message);
    if (s.file) s.file->log(ToSpd(level), "{}", message);
    if (s.capture) s.capture(level, message);
}

bool Logger::OpenFile(const std::string& path) {
    LogState& s = State();
    try {
        std::error_code ec;
        // An error here is ignored, as a bare file name has no parent to create; if the folder is
        // really missing, opening the sink throws.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
        // The true empties an existing file.
        auto sink = std::make_shared<spdlog::sinks::basic_file_sink_st>(path, true);
        s.file = std::make_shared<spdlog::logger>("fogshot-file", sink);
        s.file->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
        s.file->set_level(spdlog::level::trace);
        // ToSpd yields nothing below info, so each line is flushed as it is written.
        s.file->flush_on(spdlog::level::info);
        return true;
    } catch (const spdlog::spdlog_ex& e) {
        // An earlier log may still be open, since the throw came before the assignment; it is
        // closed too.
        s.file.reset();
        Warning(std::string("Cannot open the run log ") + path + ": " + e.what());
        return false;
    }
}

void Logger::CloseFile() {
    State().file.reset();
}

void Logger::SetConsoleLevel(LogLevel level) {
    State().consoleLevel = level;
}

// Returns the previous capture so that the caller can put it back.
Logger::Capture Logger::SetCapture(Capture capture) {
    Capture previous = std::move(State().capture);
    State().capture = std::move(capture);
    return previous;
}

// Writes straight to stderr without the logger, and flushes because abort() need not do so.
[[noreturn]] void Fail(const char* message) {
    std::fprintf(stderr, "fatal: %s\n", message);
    std::fflush(stderr);
    std::abort();
}

} // namespace Engine
