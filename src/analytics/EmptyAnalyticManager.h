#pragma once
// A back-end that sends nothing: it holds a place in the back-end list for a service this build
// does not talk to.
#include "analytics/BaseAnalyticManager.h"

namespace Game::Managers::Analytic {

class EmptyAnalyticManager final : public BaseAnalyticManager {
public:
    void Initialize() override {}
    void Dispose() override {}
    void LogEvent(const std::string&) override {}
    void LogEvent(const std::string&, const EventArgs&) override {}
};

} // namespace Game::Managers::Analytic
