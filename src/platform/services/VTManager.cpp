/*
 * Turns each game event into a log entry and one JSON line appended to the spool. Both handlers
 * build the line the same way, in an ordered object, so the keys come out as type, properties,
 * time.
 */
#include "platform/services/VTManager.h"

#include "platform/log/Log.h"

#include <cmath>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Engine {

VTManager::VTManager(const std::filesystem::path& analyticsFolder) : _spool(analyticsFolder / kSpoolName) {}

void VTManager::OnGameStarted(int level) {
    Logger::Info(fmt::format("VTManager: game started, level {}", level));
    nlohmann::ordered_json line;
    line["type"] = "game_started";
    line["properties"] = {{"level", level}};
    line["time"] = JsonLineSpool::WallClockMilliseconds();
    _spool.Append(line.dump());
}

void VTManager::OnGameFinished(bool levelComplete, float score) {
    Logger::Info(fmt::format("VTManager: game finished, level complete {}, score {}", levelComplete, score));
    nlohmann::ordered_json line;
    line["type"] = "game_finished";
    // The score through its shortest text, so 12.3f is written 12.3 and not 12.300000190734863.
    nlohmann::ordered_json scoreValue = nullptr;
    // JSON has no infinity or NaN, so a score that is not finite stays null; parsing its text,
    // such as "inf", would throw.
    if (std::isfinite(score)) scoreValue = nlohmann::ordered_json::parse(fmt::format("{}", score));
    line["properties"] = {{"levelComplete", levelComplete}, {"score", scoreValue}};
    line["time"] = JsonLineSpool::WallClockMilliseconds();
    _spool.Append(line.dump());
}

} // namespace Engine
