/*
 * Captures the lines the game log writes and checks that its on/off switch holds back Info alone,
 * while an exception is logged by its what() text.
 */
#include "core/utilities/Log.h"

#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

TEST(Log, InfoCanBeSwitchedOffButWarningsAndErrorsAlwaysGoOut) {
    std::vector<std::pair<Engine::LogLevel, std::string>> lines;
    auto previous = Engine::Logger::SetCapture(
        [&](Engine::LogLevel level, std::string_view line) { lines.emplace_back(level, std::string(line)); });
    EXPECT_TRUE(Game::Log::IsLogsEnabled());
    Game::Log::Info("shown");
    Game::Log::SetLogsEnabled(false);
    Game::Log::Info("hidden");
    Game::Log::Warning("warning");
    Game::Log::Error("error");
    Game::Log::Exception(std::runtime_error("failure"));
    Game::Log::SetLogsEnabled(true);
    // Capture and switch outlast the test, so both are put back before the check; the lambda also
    // refers to the local `lines`.
    Engine::Logger::SetCapture(previous);

    using L = Engine::LogLevel;
    EXPECT_EQ(
        lines,
        (std::vector<std::pair<L, std::string>>{
            {L::Info, "shown"}, {L::Warning, "warning"}, {L::Error, "error"}, {L::Exception, "failure"}}));
}

} // namespace
