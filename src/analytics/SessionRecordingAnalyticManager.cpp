/*
 * Passes events to a session recording client that Initialize creates, starts with its key and
 * sets recording; before that, events are dropped. ArgsToJson is a separate static helper that
 * needs no client.
 */
#include "analytics/SessionRecordingAnalyticManager.h"

#include "platform/services/SessionRecordingClient.h"
#include "platform/storage/DataDirectory.h"

#include <nlohmann/json.hpp>

namespace Game::Managers::Analytic {

SessionRecordingAnalyticManager::SessionRecordingAnalyticManager() = default;

SessionRecordingAnalyticManager::~SessionRecordingAnalyticManager() = default;

void SessionRecordingAnalyticManager::Initialize() {
    const Engine::DataDirectory& data = Engine::DataDirectory::Current();
    _client = std::make_unique<Engine::SessionRecordingClient>(data.Path() /
                                                               Engine::JsonLineSpool::kAnalyticsFolder);
    // The key is looked up under the same data directory that holds the spool folder, and is given
    // before recording starts.
    _client->StartWithKey(Engine::SessionRecordingClient::ProjectKeySetting(data.Path()));
    _client->StartRecording();
}

void SessionRecordingAnalyticManager::LogEvent(const std::string& message) {
    if (_client) _client->LogEvent(message);
}

void SessionRecordingAnalyticManager::LogEvent(const std::string& message, const EventArgs& args) {
    if (_client) _client->LogEvent(message, args);
}

// The ordered JSON type keeps insertion order, where the default one would sort the keys. A
// repeated key keeps its first place and takes the last value. Pairs time=12 and wave=3 give
// {"time":"12","wave":"3"}, the numbers staying strings.
std::string SessionRecordingAnalyticManager::ArgsToJson(const EventArgs& args) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [key, value] : args) json[key] = value;
    // Indent -1 keeps the text on one line; the replace handler swaps invalid UTF-8 for the
    // replacement character, where the default would throw.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace Game::Managers::Analytic
