/*
 * Passes events to a product analytics client that is created in Initialize; until then the client
 * pointer is null and events are dropped silently.
 */
#include "analytics/ProductAnalyticManager.h"

#include "platform/services/ProductAnalyticsClient.h"
#include "platform/storage/DataDirectory.h"

namespace Game::Managers::Analytic {

// Constructor and destructor are defined here because the header only forward-declares the client,
// and unique_ptr needs the full type to delete it.
ProductAnalyticManager::ProductAnalyticManager() = default;

ProductAnalyticManager::~ProductAnalyticManager() = default;

void ProductAnalyticManager::Initialize() {
    const Engine::DataDirectory& data = Engine::DataDirectory::Current();
    _client = std::make_unique<Engine::ProductAnalyticsClient>(data.Path() /
                                                               Engine::JsonLineSpool::kAnalyticsFolder);
    _client->Initialize();
}

void ProductAnalyticManager::LogEvent(const std::string& message) {
    if (_client) _client->Track(message);
}

// Two pairs make two tracked events under the same name, and an empty list makes none.
void ProductAnalyticManager::LogEvent(const std::string& message, const EventArgs& args) {
    if (!_client) return;
    for (const auto& [key, value] : args) _client->Track(message, key, value);
}

} // namespace Game::Managers::Analytic
