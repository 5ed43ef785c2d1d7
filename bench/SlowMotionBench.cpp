// The kill replay's cost, headless on the shipped scene and tables: the first stage played by taps
// through the input path, its last kill shot more than a second after the one before so that the
// camera flies. The stage is played twice and the second replay is measured, once every pool
// (bullets, tweens, physics proxies, rag-dolls) has been used. Reported: heap allocations a frame
// during the replay (through operator new, and inside Bullet), the most in one frame, the frames
// that allocated at all, the allocations of the frame in which the bullet kills (the kill's own
// analytics and state change, not the replay's) and of all the other frames, and the median wall
// time of a replay frame.
#include "AllocationCounter.h"
#include "ArenaRun.h"

#include "arena/units/UnitController.h"
#include "combat/slowmo/SlowMoDetectionManager.h"
#include "game/bot/BotEyes.h"
#include "game/manager/GameManager.h"
#include "game/model/TutorialState.h"
#include "game/states/GamePlayState.h"
#include "platform/app/EngineLoop.h"
#include "platform/app/Runtime.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bench::SteadyClock;

constexpr int kMaxWaitFrames = 60 * 20;
// More than a second of game time between the two kills: the last one gets the camera flight.
constexpr int kPauseFrames = 70;

// The headless game with eyes on the field, to tap the enemies it sees.
class ReplayGame {
public:
    ReplayGame() {
        eyes = std::make_unique<Game::Bot::BotEyes>(_game.runtime->GetScene());
        // A player past the lessons: a lesson would hold time until its own tap.
        for (int state = 0; state < Game::kTutorialStateCount; ++state)
            Hub().Model.CompletedStates.push_back(static_cast<Game::TutorialState>(state));
    }

    void Frame() { _game.Frame(); }
    bool RunUntil(const std::function<bool()>& done) {
        for (int i = 0; i < kMaxWaitFrames && !done(); ++i) Frame();
        return done();
    }
    Game::GameManager& Hub() { return _game.Hub(); }
    Game::Managers::SlowMoDetectionManager& Detector() {
        return *_game.Root().Get<Game::Managers::SlowMoDetectionManager>();
    }

    // The first stage from its start to the replay of its last kill; false if it did not come.
    bool PlayToTheReplay() {
        Hub().Model.LevelIndex = 0;
        _game.States().SwitchToState(std::make_unique<Game::States::GamePlayState>());
        if (!RunUntil([&] { return Sighted() == 2; })) return false;
        for (int i = 0; i < kPauseFrames; ++i) Frame();
        TapFirstSighted();
        if (!RunUntil([&] { return Hub().CountAliveEnemies() == 1; })) return false;
        for (int i = 0; i < kPauseFrames; ++i) Frame();
        TapFirstSighted();
        return RunUntil([&] { return Detector().IsPlaySlowMotion; });
    }

private:
    Bench::HeadlessGame _game;

public:
    std::unique_ptr<Game::Bot::BotEyes> eyes;

private:
    int Sighted() {
        eyes->LookAtField(_sightings);
        return static_cast<int>(_sightings.size());
    }
    void TapFirstSighted() {
        if (Sighted() == 0) return;
        Engine::Input& input = _game.runtime->GetInput();
        const Engine::Vector2 at = _sightings.front().screen;
        input.PointerMove(at);
        input.PointerDown(0, at);
        input.PointerUp(0, at);
    }

    std::vector<Game::Bot::Sighting> _sightings;
};

void BM_KillReplay(benchmark::State& state) {
    for (auto _ : state) {
        ReplayGame game;
        // The first replay uses every pool once.
        if (!game.PlayToTheReplay() || !game.RunUntil([&] { return !game.Detector().IsPlaySlowMotion; })) {
            state.SkipWithError("the first replay did not come");
            return;
        }
        if (!game.PlayToTheReplay()) {
            state.SkipWithError("the second replay did not come");
            return;
        }
        std::uint64_t allocations = 0;
        std::uint64_t libraryAllocations = 0;
        std::uint64_t mostInAFrame = 0;
        std::uint64_t killFrame = 0;
        int frames = 0;
        int framesWithAllocations = 0;
        std::vector<double> frameSeconds;
        frameSeconds.reserve(kMaxWaitFrames);
        const auto start = SteadyClock::now();
        while (game.Detector().IsPlaySlowMotion && frames < kMaxWaitFrames) {
            const std::uint64_t before = Bench::AllocationCount();
            const std::uint64_t libraryBefore = Engine::PhysicsWorld::LibraryAllocationCount();
            const auto frameStart = SteadyClock::now();
            const int aliveBefore = game.Hub().CountAliveEnemies();
            game.Frame();
            frameSeconds.push_back(std::chrono::duration<double>(SteadyClock::now() - frameStart).count());
            const std::uint64_t made = Bench::AllocationCount() - before;
            // The kill itself (its analytics, the body's falling state) is the shot's, not the replay's.
            if (game.Hub().CountAliveEnemies() < aliveBefore) killFrame += made;
            allocations += made;
            libraryAllocations += Engine::PhysicsWorld::LibraryAllocationCount() - libraryBefore;
            mostInAFrame = std::max(mostInAFrame, made);
            framesWithAllocations += made > 0 ? 1 : 0;
            ++frames;
        }
        state.SetIterationTime(std::chrono::duration<double>(SteadyClock::now() - start).count());
        std::sort(frameSeconds.begin(), frameSeconds.end());
        const double counted = frames > 0 ? static_cast<double>(frames) : 1.0;
        state.counters["replay_frames"] = frames;
        state.counters["new/frame"] = static_cast<double>(allocations) / counted;
        state.counters["new_max/frame"] = static_cast<double>(mostInAFrame);
        state.counters["new_in_kill_frame"] = static_cast<double>(killFrame);
        state.counters["new/frame_but_kill"] = static_cast<double>(allocations - killFrame) / counted;
        state.counters["frames_with_new"] = framesWithAllocations;
        state.counters["bullet/frame"] = static_cast<double>(libraryAllocations) / counted;
        state.counters["frame_us_median"] =
            frameSeconds.empty() ? 0.0 : frameSeconds[frameSeconds.size() / 2] * 1e6;
        if (game.Detector().IsPlaySlowMotion) state.SkipWithError("the replay did not end");
    }
}
BENCHMARK(BM_KillReplay)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
