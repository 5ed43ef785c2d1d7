#pragma once
// Fixtures of the game tests: a temporary folder, a log capture, tables written as value ranges,
// and the engine services (clock, data folder, settings store, resources) made current for a test.
#include "platform/log/Log.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/Resources.h"
#include "platform/storage/SettingsStore.h"
#include "platform/time/Clock.h"
#include "support/TestFiles.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace GameTest {

using TestSupport::LogCapture;
using TestSupport::TempDir;

using Rows = std::vector<std::vector<std::string>>;

inline std::string ValueRange(const Rows& rows) {
    nlohmann::json json = {{"range", "Sheet1!A1:Z100"}, {"majorDimension", "ROWS"}, {"values", rows}};
    return json.dump();
}

// A level row of 26 cells: wave 1 with `enemies` plain runners, waves 2 and 3 empty.
inline std::vector<std::string> LevelRow(int enemies = 2) {
    std::vector<std::string> row = {"stage", "note"};
    const std::vector<std::string> wave1 = {std::to_string(enemies), "0", "1.5", "3", "0", "0", "0"};
    const std::vector<std::string> empty = {"0", "0", "0", "0", "0", "0", "0"};
    row.insert(row.end(), wave1.begin(), wave1.end());
    row.insert(row.end(), empty.begin(), empty.end());
    row.insert(row.end(), empty.begin(), empty.end());
    row.insert(row.end(), {"2", "3", "3"});
    return row;
}

inline std::filesystem::path AssetsRoot() {
    return Engine::Resources::FindRoot();
}

// The engine services game code reaches through Current<>: a manual clock, a data folder with
// its settings store, and the shipped assets.
class EngineServices {
public:
    explicit EngineServices(std::filesystem::path dataDir)
        : _clock(std::make_unique<Engine::ManualTimeSource>()), _clockScope(_clock),
          _data(std::move(dataDir)), _dataScope(_data), _resources(AssetsRoot()),
          _resourcesScope(_resources) {
        OpenStore();
    }
    // Closes the store (flushing it) and opens it again, as a second run would.
    void ReopenStore() {
        _storeScope.reset();
        _store.reset();
        OpenStore();
    }
    Engine::Clock& Clock() { return _clock; }
    Engine::SettingsStore& Store() { return *_store; }
    const Engine::DataDirectory& Data() const { return _data; }

private:
    void OpenStore() {
        _store = Engine::SettingsStore::OpenIn(_data);
        _storeScope.emplace(*_store);
    }

    Engine::Clock _clock;
    Engine::Clock::Scope _clockScope;
    Engine::DataDirectory _data;
    Engine::DataDirectory::Scope _dataScope;
    Engine::Resources _resources;
    Engine::Resources::Scope _resourcesScope;
    std::unique_ptr<Engine::SettingsStore> _store;
    std::optional<Engine::SettingsStore::Scope> _storeScope;
};

inline std::vector<nlohmann::json> ReadLines(const std::filesystem::path& path) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

} // namespace GameTest
