#pragma once
// The back-end of the session-recording service: starts it with the project key setting and
// records each event as one custom event, its pairs handed over as one JSON object text.
#include "analytics/BaseAnalyticManager.h"

#include <memory>

namespace Engine {
class SessionRecordingClient;
}

namespace Game::Managers::Analytic {

class SessionRecordingAnalyticManager final : public BaseAnalyticManager {
public:
    SessionRecordingAnalyticManager();
    ~SessionRecordingAnalyticManager() override;

    // Starts the service in the current data directory's analytics folder.
    void Initialize() override;
    void Dispose() override {}
    void LogEvent(const std::string& message) override;
    void LogEvent(const std::string& message, const EventArgs& args) override;

    // {"key": "value", ...} in pair order.
    static std::string ArgsToJson(const EventArgs& args);

private:
    std::unique_ptr<Engine::SessionRecordingClient> _client;
};

} // namespace Game::Managers::Analytic
