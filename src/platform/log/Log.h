#pragma once
// The run log: information, warnings, errors and exceptions, written to stderr and, once a file is
// opened, to the run log file. Tests attach a capture to read what was logged.
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel { Info, Warning, Error, Exception };

class Logger {
public:
    using Capture = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view message);
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Exception(std::string_view message) { Write(LogLevel::Exception, message); }

    // Also writes every entry to `path` (created, with its folder). False when it cannot be opened.
    static bool OpenFile(const std::string& path);
    static void CloseFile();
    // Entries at or above `level` reach stderr (the file and captures get everything).
    static void SetConsoleLevel(LogLevel level);
    // One capture at a time; returns the previous one. Pass {} to remove.
    static Capture SetCapture(Capture capture);
};

} // namespace Engine
