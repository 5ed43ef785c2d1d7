// The effect module under a steady stream of combat events on the shipped scene: a kill's blood,
// money, ground hits and a prop hit every third of a second, running enemies' notes every sixth,
// a fireball every two seconds. Reported: the wall time of a frame (everything a headless frame
// does, the effects' particles included), median and 99th percentile; the most effects alive at
// once; and heap allocations a frame once every pooled copy has been used (target 0).
#include "AllocationCounter.h"

#include "arena/fog/FogController.h"
#include "arena/units/PlayerController.h"
#include "combat/effects/EffectView.h"
#include "core/injection/Context.h"
#include "core/lifetime/DeferredDelete.h"
#include "core/states/GameStateManager.h"
#include "game/GameComponents.h"
#include "game/GameStartBehaviour.h"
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
using Engine::Vector3;

constexpr std::int64_t kWallClockStart = 1'700'000'000'000;
constexpr int kWarmUpFrames = 720;
constexpr int kMeasuredFrames = 1200;

std::filesystem::path FreshFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fogshot-bench-XXXXXX").string();
    return mkdtemp(pattern.data());
}

// The shipped game headless, up in the menu, with everything a run makes current.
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
};

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

void RaiseEvents(Game::GameManager& hub, int frame) {
    const Vector3 centre = hub.Fog->GetPositionWithUnitHeight(0.0f);
    const Vector3 at = centre + Vector3(static_cast<float>(frame % 5) - 2.0f, 1.2f, 0.5f);
    if (frame % 20 == 0) {
        hub.FireKill(at, hub.Player->Position(), nullptr);
        hub.FireDollarHit(at);
        for (int i = 0; i < 3; ++i) hub.FireFloorHit(at - Vector3(0.3f * static_cast<float>(i), 1.2f, 0.0f));
        hub.FireItemHitEffect(at);
    }
    if (frame % 10 == 0) hub.FireDollarMove(at);
    if (frame % 120 == 0) hub.Player->FireRocketExplosive(at, false);
}

void BM_EffectsStream(benchmark::State& state) {
    for (auto _ : state) {
        HeadlessGame game;
        game.Hub().Model.LevelIndex = 0;
        game.States().SwitchToState<Game::States::GamePlayState>();
        game.Frame();
        auto* pools = game.runtime->GetScene().Find("Level")->GetComponent<Game::EffectView>();

        std::vector<double> frameSeconds;
        frameSeconds.reserve(kMeasuredFrames);
        std::uint64_t allocations = 0;
        int framesWithAllocations = 0;
        int mostAlive = 0;
        for (int frame = 0; frame < kWarmUpFrames + kMeasuredFrames; ++frame) {
            const std::uint64_t before = Bench::AllocationCount();
            const auto start = SteadyClock::now();
            RaiseEvents(game.Hub(), frame);
            game.Frame();
            const double seconds = std::chrono::duration<double>(SteadyClock::now() - start).count();
            const std::uint64_t made = Bench::AllocationCount() - before;
            if (frame < kWarmUpFrames) continue;
            frameSeconds.push_back(seconds);
            allocations += made;
            framesWithAllocations += made > 0 ? 1 : 0;
            mostAlive = std::max(mostAlive, pools->CountInstances());
        }
        double total = 0.0;
        for (double s : frameSeconds) total += s;
        state.SetIterationTime(total);
        state.counters["frame_ms_median"] = Percentile(frameSeconds, 0.5) * 1e3;
        state.counters["frame_ms_p99"] = Percentile(frameSeconds, 0.99) * 1e3;
        state.counters["effects_alive_max"] = mostAlive;
        state.counters["new/frame"] = static_cast<double>(allocations) / kMeasuredFrames;
        state.counters["frames_with_new"] = framesWithAllocations;
    }
}
BENCHMARK(BM_EffectsStream)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
