// The helicopter phase of the first block's last stage, headless, the bot playing it through the
// input path with three escapees aboard: the frames of the rocket's kill-cam (time slowed, the camera
// in flight) and the frames of the parachutists' descent until the last is shot. Reported for each
// part: frames, the wall time of a frame (median and 99th percentile) and heap allocations a frame
// through operator new (the first rocket and the first parachutists take their views from warm
// pools, so the target is 0 apart from the frames that start a part).
#include "AllocationCounter.h"
#include "ArenaRun.h"

#include "arena/helicopter/HelicopterController.h"
#include "game/bot/BotRun.h"
#include "game/config/GameConfig.h"
#include "game/manager/GameManager.h"
#include "game/states/GamePlayState.h"
#include "platform/app/EngineLoop.h"
#include "platform/app/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/time/Clock.h"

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

constexpr int kMaxFrames = 60 * 600;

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
        Game::Bot::BotRun* bot = &game.StartBot();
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
