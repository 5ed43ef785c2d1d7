/*
 * Passes messages on to the engine's logger; Info alone consults the switch, and Exception keeps
 * just the text of what().
 */
#include "core/utilities/Log.h"

#include "platform/log/Log.h"

namespace Game {

void Log::Info(std::string_view message) {
    if (_isLogsEnabled) Engine::Logger::Info(message);
}

void Log::Warning(std::string_view message) {
    Engine::Logger::Warning(message);
}

void Log::Error(std::string_view error) {
    Engine::Logger::Error(error);
}

void Log::Exception(const std::exception& exception) {
    Engine::Logger::Exception(exception.what());
}

} // namespace Game
