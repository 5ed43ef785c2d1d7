#pragma once
// Client of the product-analytics service. It records what it is sent into
// <analytics folder>/product-analytics.jsonl: an initialise line, then one line a tracked event
// with at most one property, each with the wall-clock time.
#include "platform/services/JsonLineSpool.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

class ProductAnalyticsClient {
public:
    static constexpr std::string_view kSpoolName = "product-analytics.jsonl";

    explicit ProductAnalyticsClient(const std::filesystem::path& analyticsFolder);

    void Initialize();
    // Events tracked before Initialize are dropped, as the service would.
    void Track(std::string_view name);
    void Track(std::string_view name, std::string_view propertyKey, std::string_view propertyValue);

    bool IsInitialized() const { return _initialized; }
    const JsonLineSpool& Spool() const { return _spool; }

private:
    JsonLineSpool _spool;
    std::string _line; // the line being written
    bool _initialized = false;
};

} // namespace Engine
