#pragma once
// The back-end of the product-analytics service: an event without pairs is one tracked event; an
// event with pairs is one tracked event a pair, each carrying that single property.
#include "analytics/BaseAnalyticManager.h"

#include <memory>

namespace Engine {
class ProductAnalyticsClient;
}

namespace Game::Managers::Analytic {

class ProductAnalyticManager final : public BaseAnalyticManager {
public:
    ProductAnalyticManager();
    ~ProductAnalyticManager() override;

    // Initialises the service in the current data directory's analytics folder.
    void Initialize() override;
    void Dispose() override {}
    void LogEvent(const std::string& message) override;
    void LogEvent(const std::string& message, const EventArgs& args) override;

private:
    std::unique_ptr<Engine::ProductAnalyticsClient> _client;
};

} // namespace Game::Managers::Analytic
