// A whole arena stage, headless, as `fogshot --headless --autoplay` plays it: the shipped scene and
// tables, the level row with the most enemies, the bot shooting through the input path. Reported:
// simulated frames a second of wall time; the wall time of one frame's game logic and physics
// (everything a headless frame does: clock events, unit states, bullets, waves, physics steps,
// animation, tweens, the bot), median and 99th percentile, with the physics steps alone beside it;
// and heap allocations a frame once the first wave is out (through operator new, and inside Bullet).
#include "AllocationCounter.h"
#include "ArenaRun.h"

#include "game/bot/BotRun.h"
#include "game/config/GameConfig.h"
#include "game/manager/GameManager.h"
#include "game/states/GamePlayState.h"
#include "platform/app/EngineLoop.h"
#include "platform/app/Runtime.h"
#include "platform/base/FrameSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bench::DensestLevel;
using Bench::HeadlessGame;
using Bench::Percentile;
using Bench::SteadyClock;

constexpr int kMaxFrames = 60 * 600;

// Times the physics steps of a frame: one probe runs just before the physics world's fixed step,
// the other just after it.
class PhysicsProbe : public Engine::FrameSystem {
public:
    explicit PhysicsProbe(bool start, PhysicsProbe* partner = nullptr) : _start(start), _partner(partner) {}
    void FixedStep(float) override {
        if (_start)
            _begin = SteadyClock::now();
        else
            _partner->_seconds +=
                std::chrono::duration<double>(SteadyClock::now() - _partner->_begin).count();
    }
    double TakeSeconds() {
        double seconds = _seconds;
        _seconds = 0.0;
        return seconds;
    }

private:
    bool _start;
    PhysicsProbe* _partner;
    SteadyClock::time_point _begin;
    double _seconds = 0.0;
};

void BM_ArenaDensestStage(benchmark::State& state) {
    for (auto _ : state) {
        HeadlessGame game;
        PhysicsProbe before(true);
        PhysicsProbe after(false, &before);
        game.runtime->Loop().AddSystem(before, Engine::Runtime::kPhysicsOrder - 1);
        game.runtime->Loop().AddSystem(after, Engine::Runtime::kPhysicsOrder + 1);

        Game::Bot::BotRun* bot = &game.StartBot();
        game.runtime->Loop().AddEndOfFrame([bot] { bot->Update(); });

        const int level = DensestLevel(game.Config());
        game.Hub().Model.LevelIndex = level;
        game.States().SwitchToState<Game::States::GamePlayState>();

        std::vector<double> frameSeconds;
        std::vector<double> physicsSeconds;
        frameSeconds.reserve(kMaxFrames);
        physicsSeconds.reserve(kMaxFrames);
        std::uint64_t allocations = 0;
        std::uint64_t libraryAllocations = 0;
        std::uint64_t mostInAFrame = 0;
        int countedFrames = 0;
        int framesWithAllocations = 0;
        bool waveOut = false;

        const auto start = SteadyClock::now();
        for (int frame = 0; frame < kMaxFrames && !bot->Done(); ++frame) {
            const std::uint64_t newBefore = Bench::AllocationCount();
            const std::uint64_t libraryBefore = Engine::PhysicsWorld::LibraryAllocationCount();
            const auto frameStart = SteadyClock::now();
            game.Frame();
            frameSeconds.push_back(std::chrono::duration<double>(SteadyClock::now() - frameStart).count());
            physicsSeconds.push_back(before.TakeSeconds());
            const std::uint64_t made = Bench::AllocationCount() - newBefore;
            const std::uint64_t madeInLibrary =
                Engine::PhysicsWorld::LibraryAllocationCount() - libraryBefore;
            // Counted from the frame after the first wave came out (that frame builds the wave).
            if (waveOut) {
                ++countedFrames;
                allocations += made;
                libraryAllocations += madeInLibrary;
                mostInAFrame = std::max(mostInAFrame, made);
                framesWithAllocations += made > 0 ? 1 : 0;
            }
            waveOut = waveOut || !game.Hub().Enemies.empty();
        }
        const double seconds = std::chrono::duration<double>(SteadyClock::now() - start).count();
        state.SetIterationTime(seconds);
        game.runtime->Loop().RemoveSystem(before);
        game.runtime->Loop().RemoveSystem(after);

        const auto frames = static_cast<double>(frameSeconds.size());
        const double counted = countedFrames > 0 ? static_cast<double>(countedFrames) : 1.0;
        state.counters["stage"] = level + 1;
        state.counters["frames"] = frames;
        state.counters["frames_per_s"] = frames / seconds;
        state.counters["frame_ms_median"] = Percentile(frameSeconds, 0.5) * 1e3;
        state.counters["frame_ms_p99"] = Percentile(frameSeconds, 0.99) * 1e3;
        state.counters["physics_ms_median"] = Percentile(physicsSeconds, 0.5) * 1e3;
        state.counters["physics_ms_p99"] = Percentile(physicsSeconds, 0.99) * 1e3;
        state.counters["new/frame"] = static_cast<double>(allocations) / counted;
        state.counters["new_max/frame"] = static_cast<double>(mostInAFrame);
        state.counters["frames_with_new"] = framesWithAllocations;
        state.counters["bullet/frame"] = static_cast<double>(libraryAllocations) / counted;
        if (!bot->Done())
            state.SkipWithError("the stage did not end");
        else
            state.SetLabel(bot->Reports().front().Line());
    }
}
BENCHMARK(BM_ArenaDensestStage)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
