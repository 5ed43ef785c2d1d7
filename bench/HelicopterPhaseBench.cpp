// The helicopter phase of the first block's last stage, headless, the bot playing it through the
// input path with three escapees aboard: the frames of the rocket's kill-cam (time slowed, the camera
// in flight) and the frames of the parachutists' descent until the last is shot. Reported for each
// part: frames, the wall time of a frame (median and 99th percentile) and heap allocations a frame
// through operator new (the first rocket and the first parachutists take their views from warm
// pools, so the target is 0 apart from the frames that start a part).
#include "AllocationCounter.h"

#include "arena/helicopter/HelicopterController.h"
#include "core/injection/Context.h"
#include "core/lifetime/DeferredDelete.h"
#include "core/states/GameStateManager.h"
#include "game/GameComponents.h"
#include "game/GameStartBehaviour.h"
#include "game/bot/BotRun.h"
#include "game/config/GameConfig.h"
#include "game/manager/GameManager.h"
#include "game/states/GamePlayState.h"
#include "platform/app/EngineLoop.h"
#include "platform/app/Runtime.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoader.h"
#include "platform/services/JsonLineSpool.h"
#include "platform/services/VTManager.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/Resources.h"
#include "platform/storage/SettingsStore.h"
#include "platform/time/Clock.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr std::int64_t kWallClockStart = 1'700'000'000'000;
constexpr int kMaxFrames = 60 * 600;

std::filesystem::path FreshFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fogshot-bench-XXXXXX").string();
    return mkdtemp(pattern.data());
}

// Everything a headless run makes current, the shipped scene loaded and its first frame run: the
// game is up in the menu.
class HeadlessGame {
public:
    HeadlessGame()
        : _folder(FreshFolder()), _data(_folder), _dataScope(_data),
          _store(Engine::SettingsStore::OpenIn(_data)), _storeScope(*_store),
          _publisher(_data.Path() / Engine::JsonLineSpool::kAnalyticsFolder), _publisherScope(_publisher),
          _randomScope(_random), _resources(Engine::Resources::FindRoot()), _resourcesScope(_resources),
          _deferredScope(_deferred),
          _quiet(Engine::Logger::SetCapture([](Engine::LogLevel, std::string_view) {})),
          runtime(Engine::Runtime::CreateHeadless(kWallClockStart)) {
        Engine::Logger::SetConsoleLevel(Engine::LogLevel::Error);
        runtime->Loop().AddEndOfFrame([this] { _deferred.Flush(); });
        Game::RegisterAllComponents();
        Engine::SceneLoader(runtime->GetScene(), _resources.Root().string()).LoadScene("Main");
        Frame();
        for (Engine::GameObject* root : runtime->GetScene().RootObjects())
            if (auto* start = root->GetComponent<Game::GameStartBehaviour>()) _root = start->Context();
    }
    ~HeadlessGame() {
        bot.reset();
        _deferred.Flush();
        runtime.reset();
        _deferred.Flush();
        Engine::Logger::SetCapture(std::move(_quiet));
        Engine::Logger::SetConsoleLevel(Engine::LogLevel::Info);
        std::filesystem::remove_all(_folder);
    }

    void Frame() { runtime->Step(Engine::Runtime::kHeadlessFrameSeconds); }
    Game::GameManager& Hub() { return *_root->Get<Game::GameManager>(); }
    Game::States::GameStateManager& States() { return *_root->Get<Game::States::GameStateManager>(); }
    Game::Config::GameConfig& Config() { return *_root->Get<Game::Config::GameConfig>(); }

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

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

struct Part {
    std::vector<double> seconds;
    std::uint64_t allocations = 0;
    int framesWithAllocations = 0;

    void Add(double frameSeconds, std::uint64_t made) {
        seconds.push_back(frameSeconds);
        allocations += made;
        framesWithAllocations += made > 0 ? 1 : 0;
    }
    void Report(benchmark::State& state, const std::string& name) const {
        const double frames = seconds.empty() ? 1.0 : static_cast<double>(seconds.size());
        state.counters[name + "_frames"] = static_cast<double>(seconds.size());
        state.counters[name + "_ms_median"] = Percentile(seconds, 0.5) * 1e3;
        state.counters[name + "_ms_p99"] = Percentile(seconds, 0.99) * 1e3;
        state.counters[name + "_new/frame"] = static_cast<double>(allocations) / frames;
        state.counters[name + "_frames_with_new"] = framesWithAllocations;
    }
};

void BM_HelicopterPhase(benchmark::State& state) {
    for (auto _ : state) {
        HeadlessGame game;
        Game::Bot::BotSettings settings;
        settings.skill = 1.0f;
        game.bot = std::make_unique<Game::Bot::BotRun>(game.runtime->GetScene(), game.runtime->GetInput(),
                                                       settings, 1);
        Game::Bot::BotRun* bot = game.bot.get();
        game.runtime->Loop().AddEndOfFrame([bot] { bot->Update(); });

        const int blockSize =
            static_cast<int>(game.Config().GetValue(Game::Config::GameParam::MaxLevelProgressCount));
        game.Hub().Model.LevelIndex = blockSize - 1;
        game.States().SwitchToState<Game::States::GamePlayState>();
        game.Hub().Model.EnemyEscapedInHelicopterDefault = 3;

        Part killCam;
        Part parachutists;
        Part* counting = nullptr;
        const Engine::Clock& clock = game.runtime->GetClock();
        for (int frame = 0; frame < kMaxFrames && !bot->Done(); ++frame) {
            const std::uint64_t before = Bench::AllocationCount();
            const auto frameStart = SteadyClock::now();
            game.Frame();
            const double seconds = std::chrono::duration<double>(SteadyClock::now() - frameStart).count();
            const std::uint64_t made = Bench::AllocationCount() - before;
            if (counting != nullptr) counting->Add(seconds, made);
            const Game::HelicopterController* helicopter = game.Hub().Helicopter;
            if (helicopter != nullptr && helicopter->IsDestroy())
                counting = &parachutists;
            else if (clock.TimeScale() < 1.0f &&
                     game.Hub().GamePartType == Game::States::GamePartType::Parachutist)
                counting = &killCam;
        }
        killCam.Report(state, "killcam");
        parachutists.Report(state, "parachutists");
        if (!bot->Done())
            state.SkipWithError("the stage did not end");
        else
            state.SetLabel(bot->Reports().front().Line());
    }
}
BENCHMARK(BM_HelicopterPhase)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
