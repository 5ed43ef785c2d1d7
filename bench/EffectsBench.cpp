// The effect module under a steady stream of combat events on the shipped scene: a kill's blood,
// money, ground hits and a prop hit every third of a second, running enemies' notes every sixth,
// a fireball every two seconds. Reported: the wall time of a frame (everything a headless frame
// does, the effects' particles included), median and 99th percentile; the most effects alive at
// once; and heap allocations a frame once every pooled copy has been used (target 0).
#include "AllocationCounter.h"
#include "ArenaRun.h"

#include "arena/fog/FogController.h"
#include "arena/units/PlayerController.h"
#include "combat/effects/EffectView.h"
#include "game/manager/GameManager.h"
#include "game/states/GamePlayState.h"
#include "platform/app/EngineLoop.h"
#include "platform/app/Runtime.h"
#include "platform/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bench::HeadlessGame;
using Bench::Percentile;
using Bench::SteadyClock;
using Engine::Vector3;

constexpr int kWarmUpFrames = 720;
constexpr int kMeasuredFrames = 1200;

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
