// Start-up from nothing, headless: the whole boot to the first frame (a new store, the engine
// services, the shipped scene and templates, the game up to its menu), and the parts on their own:
// the shell (tables, hub with the saved model, analytics, a save), the tables, a model load.
#include "analytics/AnalyticManager.h"
#include "core/lifetime/DeferredDelete.h"
#include "game/GameComponents.h"
#include "game/config/GameConfig.h"
#include "game/manager/GameManager.h"
#include "game/model/GameModel.h"
#include "platform/app/Runtime.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoader.h"
#include "platform/services/JsonLineSpool.h"
#include "platform/services/VTManager.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/Resources.h"
#include "platform/storage/SettingsStore.h"
#include "platform/time/Clock.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

std::filesystem::path FreshFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fogshot-bench-XXXXXX").string();
    return mkdtemp(pattern.data());
}

// The engine services a run makes current before the game starts.
struct EngineServices {
    Engine::Clock clock{std::make_unique<Engine::ManualTimeSource>()};
    Engine::Clock::Scope clockScope{clock};
    Engine::Resources resources{Engine::Resources::FindRoot()};
    Engine::Resources::Scope resourcesScope{resources};
    Game::Core::DeferredDelete deferred;
    Game::Core::DeferredDelete::Scope deferredScope{deferred};
    Engine::Logger::Capture quiet = Engine::Logger::SetCapture([](Engine::LogLevel, std::string_view) {});
    EngineServices() { Engine::Logger::SetConsoleLevel(Engine::LogLevel::Error); }
    ~EngineServices() {
        Engine::Logger::SetCapture(std::move(quiet));
        Engine::Logger::SetConsoleLevel(Engine::LogLevel::Info);
    }
};

// Runs `body` once an iteration with a new, empty data folder and a settings store opened in it,
// both current; making and removing the folder is not timed.
template <class Body>
void WithFreshStore(benchmark::State& state, Body body) {
    for (auto _ : state) {
        state.PauseTiming();
        const std::filesystem::path folder = FreshFolder();
        state.ResumeTiming();
        {
            Engine::DataDirectory data(folder);
            Engine::DataDirectory::Scope dataScope(data);
            std::unique_ptr<Engine::SettingsStore> store = Engine::SettingsStore::OpenIn(data);
            Engine::SettingsStore::Scope storeScope(*store);
            body(data);
        }
        state.PauseTiming();
        std::filesystem::remove_all(folder);
        state.ResumeTiming();
    }
}

// The whole boot a run does: a new store in an empty data folder, the engine services, the shipped
// scene and templates, and the first frame, in which the game starts up into the menu.
void BM_StartupToTheFirstFrame(benchmark::State& state) {
    EngineServices engine;
    Game::RegisterAllComponents();
    WithFreshStore(state, [&](const Engine::DataDirectory& data) {
        Engine::VTManager publisher(data.Path() / Engine::JsonLineSpool::kAnalyticsFolder);
        Engine::VTManager::Scope publisherScope(publisher);
        auto runtime = Engine::Runtime::CreateHeadless(1'700'000'000'000);
        Engine::SceneLoader loader(runtime->GetScene(), engine.resources.Root().string());
        loader.LoadScene("Main");
        runtime->Step(Engine::Runtime::kHeadlessFrameSeconds);
        benchmark::DoNotOptimize(runtime->GetScene().ObjectCount());
        engine.deferred.Flush();
        runtime.reset();
        engine.deferred.Flush();
    });
}
BENCHMARK(BM_StartupToTheFirstFrame)->Unit(benchmark::kMillisecond);

// The game shell alone: tables, the hub with the saved model, analytics, the model saved.
void BM_ShellStartup(benchmark::State& state) {
    EngineServices engine;
    WithFreshStore(state, [](const Engine::DataDirectory&) {
        auto config = std::make_unique<Game::Config::GameConfig>(Game::Config::GameConfig::Load());
        Game::Managers::Analytic::AnalyticManager analytics;
        Game::GameManager hub(config.get(), &analytics);
        analytics.Initialize();
        hub.Model.Save();
        benchmark::DoNotOptimize(hub.Model.LevelIndex);
        analytics.Dispose();
    });
}
BENCHMARK(BM_ShellStartup)->Unit(benchmark::kMillisecond);

void BM_LoadTables(benchmark::State& state) {
    EngineServices engine;
    for (auto _ : state) {
        Game::Config::GameConfig config = Game::Config::GameConfig::Load();
        benchmark::DoNotOptimize(config.GetMaxLevelsCount());
    }
}
BENCHMARK(BM_LoadTables)->Unit(benchmark::kMicrosecond);

void BM_LoadSavedModel(benchmark::State& state) {
    EngineServices engine;
    const std::filesystem::path folder = FreshFolder();
    Engine::DataDirectory data(folder);
    {
        auto store = Engine::SettingsStore::OpenIn(data);
        Engine::SettingsStore::Scope scope(*store);
        Game::GameModel model;
        model.LevelIndex = 7;
        model.CompletedStates.assign(4, Game::TutorialState::FirstEnemyTap);
        model.Save();
    }
    for (auto _ : state) {
        auto store = Engine::SettingsStore::OpenIn(data);
        Engine::SettingsStore::Scope scope(*store);
        Game::GameModel model = Game::GameModel::Load();
        benchmark::DoNotOptimize(model.LevelIndex);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadSavedModel)->Unit(benchmark::kMicrosecond);

} // namespace
