// Per-frame cost of the tween manager: one update of 64,000 running float tweens (the target is under
// 1 ms with no heap allocation), and for scale one update of 4,000 transform moves, which also check
// that their objects are alive. Each reports the heap allocations it made per update; all should be 0.
#include "AllocationCounter.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/time/Clock.h"
#include "platform/tween/TweenManager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void ReportAllocations(benchmark::State& state, std::uint64_t allocations) {
    state.counters["allocs/update"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

void TweenUpdateFloats(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    Engine::Clock clock(std::make_unique<Engine::ManualTimeSource>());
    Engine::TweenManager tweens(clock);
    tweens.Reserve(count);
    std::vector<float> values(count, 0.0f);
    const Engine::Ease eases[] = {Engine::Ease::Linear, Engine::Ease::OutQuad, Engine::Ease::InOutBack};
    for (std::size_t i = 0; i < count; ++i) {
        // Long, looping tweens of mixed curves and lengths: all of them stay running.
        tweens.To(values[i], 1.0f + static_cast<float>(i % 7), 2.0f + static_cast<float>(i % 5))
            .SetEase(eases[i % 3])
            .SetLoops(-1, Engine::LoopType::Yoyo);
    }
    tweens.Update(Engine::TweenPhase::Normal, kFrame, kFrame); // the first update reads the start values

    const std::uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        tweens.Update(Engine::TweenPhase::Normal, kFrame, kFrame);
        benchmark::ClobberMemory();
    }
    ReportAllocations(state, Bench::AllocationCount() - before);
    state.counters["tweens"] = static_cast<double>(tweens.ActiveCount());
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(TweenUpdateFloats)->Arg(64'000)->Unit(benchmark::kMicrosecond);

void TweenUpdateTransformMoves(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    Engine::Clock clock(std::make_unique<Engine::ManualTimeSource>());
    Engine::Scene scene;
    Engine::TweenManager tweens(clock);
    tweens.Reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Engine::Transform& t = scene.CreateGameObject("mover")->GetTransform();
        tweens.Move(t, {static_cast<float>(i % 13), 2.0f, 5.0f}, 3.0f).SetLoops(-1, Engine::LoopType::Yoyo);
    }
    tweens.Update(Engine::TweenPhase::Normal, kFrame, kFrame);

    const std::uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        tweens.Update(Engine::TweenPhase::Normal, kFrame, kFrame);
        benchmark::ClobberMemory();
    }
    ReportAllocations(state, Bench::AllocationCount() - before);
    state.counters["tweens"] = static_cast<double>(tweens.ActiveCount());
}
BENCHMARK(TweenUpdateTransformMoves)->Arg(4'000)->Unit(benchmark::kMicrosecond);

} // namespace
