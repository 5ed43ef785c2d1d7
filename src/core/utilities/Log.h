#pragma once
// The game's log, written through the engine's log. Information entries can be switched off as a
// whole; warnings, errors and exceptions are always written.
#include <exception>
#include <string_view>

namespace Game {

class Log {
public:
    static bool IsLogsEnabled() { return _isLogsEnabled; }
    static void SetLogsEnabled(bool enabled) { _isLogsEnabled = enabled; }

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view error);
    static void Exception(const std::exception& exception);

private:
    static inline bool _isLogsEnabled = true;
};

} // namespace Game
