#pragma once
// The shipped game run headless for a benchmark, as `fogshot --headless` sets it up: a fresh data
// folder, the settings store, analytics, random, resources and deferred deletion made current, the
// log quiet, the shipped scene loaded and its first frame run, so the game is up in the menu. Kept
// in one place so every arena benchmark measures the same game, plus the few helpers they all
// report with.
#include "core/injection/Context.h"
#include "core/lifetime/DeferredDelete.h"
#include "core/states/GameStateManager.h"
#include "game/bot/BotRun.h"
#include "game/config/GameConfig.h"
#include "game/manager/GameManager.h"
#include "platform/app/Runtime.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/services/VTManager.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/Resources.h"
#include "platform/storage/SettingsStore.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

namespace Bench {

using SteadyClock = std::chrono::steady_clock;

class HeadlessGame {
public:
    HeadlessGame();
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    void Frame() { runtime->Step(Engine::Runtime::kHeadlessFrameSeconds); }
    Injection::Context& Root() { return *_root; }
    Game::GameManager& Hub() { return *_root->Get<Game::GameManager>(); }
    Game::States::GameStateManager& States() { return *_root->Get<Game::States::GameStateManager>(); }
    Game::Config::GameConfig& Config() { return *_root->Get<Game::Config::GameConfig>(); }
    // The bot at full skill and seed 1, replacing any earlier one; the caller updates it each frame.
    Game::Bot::BotRun& StartBot();

private:
    std::filesystem::path _folder;
    Engine::DataDirectory _data;
    Engine::DataDirectory::Scope _dataScope;
    std::unique_ptr<Engine::SettingsStore> _store;
    Engine::SettingsStore::Scope _storeScope;
    Engine::VTManager _publisher;
    Engine::VTManager::Scope _publisherScope;
    Engine::Random _random;
    Engine::Random::Scope _randomScope;
    Engine::Resources _resources;
    Engine::Resources::Scope _resourcesScope;
    Game::Core::DeferredDelete _deferred;
    Game::Core::DeferredDelete::Scope _deferredScope;
    Engine::Logger::Capture _quiet;
    Injection::Context* _root = nullptr;

public:
    std::unique_ptr<Engine::Runtime> runtime;
    std::unique_ptr<Game::Bot::BotRun> bot;
};

// The value at `fraction` (0.5 the median, 1.0 the largest) of `values`; 0 when there are none.
double Percentile(std::vector<double> values, double fraction);

// The level row with the most enemies over its three waves.
int DensestLevel(const Game::Config::GameConfig& config);

inline double SecondsSince(SteadyClock::time_point start) {
    return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

} // namespace Bench
