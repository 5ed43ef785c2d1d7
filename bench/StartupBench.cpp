// Start-up of the game's shell from nothing, headless: the settings store created in an empty data
// folder, the real tuning tables loaded, the hub created (loading the saved model), the analytics
// started and the model saved, through the initialise state as a run does it. The parts are
// measured on their own as well: the tables alone, and a model load from an existing store.
#include "analytics/AnalyticManager.h"
#include "core/injection/Context.h"
#include "core/injection/Injector.h"
#include "core/lifetime/DeferredDelete.h"
#include "core/states/GameStateManager.h"
#include "game/config/GameConfig.h"
#include "game/model/GameModel.h"
#include "game/states/GameInitializeState.h"
#include "platform/log/Log.h"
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

void BM_StartupFromNothing(benchmark::State& state) {
    EngineServices engine;
    for (auto _ : state) {
        state.PauseTiming();
        const std::filesystem::path folder = FreshFolder();
        state.ResumeTiming();
        {
            Engine::DataDirectory data(folder);
            Engine::DataDirectory::Scope dataScope(data);
            std::unique_ptr<Engine::SettingsStore> store = Engine::SettingsStore::OpenIn(data);
            Engine::SettingsStore::Scope storeScope(*store);
            Injection::Context context;
            Game::States::GameStateManager stateManager;
            Injection::Injector injector(&context);
            Game::Managers::Analytic::AnalyticManager analytics;
            context.Install(&stateManager, &injector, &analytics);
            context.ApplyInstall();
            stateManager.SwitchToState<Game::States::GameInitializeState>();
            benchmark::DoNotOptimize(context.Count());
            stateManager.Dispose();
            context.Dispose();
            engine.deferred.Flush();
        }
        state.PauseTiming();
        std::filesystem::remove_all(folder);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupFromNothing)->Unit(benchmark::kMillisecond);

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
