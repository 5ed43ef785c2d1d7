#pragma once
// One analytics back-end: it forwards the game's named events to one outside service.
#include <string>
#include <utility>
#include <vector>

namespace Game::Managers::Analytic {

// An event's (key, value) pairs, in the order they are sent.
using EventArgs = std::vector<std::pair<std::string, std::string>>;

class BaseAnalyticManager {
public:
    virtual ~BaseAnalyticManager() = default;
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
    virtual void LogEvent(const std::string& message) = 0;
    virtual void LogEvent(const std::string& message, const EventArgs& args) = 0;
};

} // namespace Game::Managers::Analytic
