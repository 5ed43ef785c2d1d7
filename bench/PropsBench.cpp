// A shot barrel among ten enemies, headless, on the shipped scene and tables: the arena at the
// first stage with a barrel, ten enemies standing around the barrel, and the bullet's hit on it as
// the bullets module reports one. The blast kills them all and throws the props about, the prop
// slow-down runs (time at 0.2, physics stepped by hand), and the bodies fall as rag-dolls until they
// lie long enough to sink. Reported, over six seconds of game time from the shot: the wall time of
// one frame's game logic and physics (everything a headless frame does, hand-stepped physics
// included; median, 99th percentile, worst), the same for the frames of the slow-down and for those
// while the rag-dolls are loose at normal speed, and the physics steps a frame.
#include "ArenaRun.h"

#include "arena/UnitFactory.h"
#include "arena/units/EnemyController.h"
#include "arena/units/UnitView.h"
#include "combat/props/ExplosionBarrelView.h"
#include "game/config/GameConfig.h"
#include "game/manager/GameManager.h"
#include "game/states/GamePlayState.h"
#include "platform/app/EngineLoop.h"
#include "platform/app/Runtime.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Scene.h"
#include "platform/time/Clock.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bench::HeadlessGame;
using Bench::Percentile;
using Bench::SteadyClock;

constexpr int kEnemies = 10;
constexpr float kMeasuredSeconds = 6.0f;
constexpr int kMaxFrames = 60 * 60;

// The first stage whose level row asks for a barrel.
int FirstBarrelLevel(const Game::Config::GameConfig& config) {
    for (int i = 0; i < config.GetMaxLevelsCount(); ++i)
        if (config.GetLevel(i).MaxCountBarrels > 0) return i;
    return 0;
}

Game::ExplosionBarrelView* NearBarrel(Game::GameManager& hub) {
    for (Game::ItemView* item : hub.NearItems)
        if (auto* barrel = dynamic_cast<Game::ExplosionBarrelView*>(item)) return barrel;
    return nullptr;
}

void BM_BarrelBlastAmongTenEnemies(benchmark::State& state) {
    for (auto _ : state) {
        HeadlessGame game;

        const int level = FirstBarrelLevel(game.Config());
        game.Hub().Model.LevelIndex = level;
        game.States().SwitchToState<Game::States::GamePlayState>();
        game.Frame();
        Game::ExplosionBarrelView* barrel = NearBarrel(game.Hub());
        if (barrel == nullptr) {
            state.SkipWithError("no barrel near the player");
            break;
        }
        // A ring of enemies around the barrel, as runners crowd behind cover.
        const float sizeCollider = game.Config().GetValue(Game::Config::GameParam::UnitSizeColliderOnFloor);
        for (int i = 0; i < kEnemies; ++i) {
            const float angle = 6.2831853f * static_cast<float>(i) / kEnemies;
            const float radius = 1.0f + 0.25f * static_cast<float>(i % 3);
            const Engine::Vector3 position =
                barrel->Position() +
                Engine::Vector3(radius * std::cos(angle), 0.0f, radius * std::sin(angle));
            Game::EnemyController* enemy = game.Root().Get<Game::UnitFactory>()->GetEnemy(
                "enemy", position, sizeCollider, Game::EnemyType::Default);
            enemy->DefinitionEnemyType = Game::EnemyType::Default;
            game.Hub().Enemies.push_back(enemy);
        }
        game.Frame();

        Engine::RaycastHit hit;
        hit.collider = barrel->Colliders().front();
        hit.point = barrel->Position();
        const auto shotStart = SteadyClock::now();
        game.Hub().FireItemHit(hit, Engine::Vector3(-8.0f, 0.0f, 0.0f));
        const double shotSeconds = std::chrono::duration<double>(SteadyClock::now() - shotStart).count();

        const float ragDollAt = game.Config().GetValue(Game::Config::GameParam::FadeOutKilledUnitDelay);
        Engine::Clock& clock = game.runtime->GetClock();
        Engine::PhysicsWorld& world = Engine::PhysicsWorld::Current();
        const float shotAt = clock.Time();
        const int stepsBefore = world.StepCount();
        std::vector<double> frameSeconds, slowFrames, ragDollFrames;
        frameSeconds.reserve(kMaxFrames);
        const auto start = SteadyClock::now();
        for (int frame = 0; frame < kMaxFrames && clock.Time() - shotAt < kMeasuredSeconds; ++frame) {
            const bool slowed = clock.TimeScale() < 1.0f;
            const float since = clock.Time() - shotAt;
            const auto frameStart = SteadyClock::now();
            game.Frame();
            const double seconds = std::chrono::duration<double>(SteadyClock::now() - frameStart).count();
            frameSeconds.push_back(seconds);
            if (slowed)
                slowFrames.push_back(seconds);
            else if (since < ragDollAt)
                ragDollFrames.push_back(seconds);
        }
        state.SetIterationTime(std::chrono::duration<double>(SteadyClock::now() - start).count());

        state.counters["stage"] = level + 1;
        state.counters["shot_ms"] = shotSeconds * 1e3;
        state.counters["frames"] = static_cast<double>(frameSeconds.size());
        state.counters["frame_ms_median"] = Percentile(frameSeconds, 0.5) * 1e3;
        state.counters["frame_ms_p99"] = Percentile(frameSeconds, 0.99) * 1e3;
        state.counters["frame_ms_max"] = Percentile(frameSeconds, 1.0) * 1e3;
        state.counters["slowdown_frame_ms_median"] = Percentile(slowFrames, 0.5) * 1e3;
        state.counters["slowdown_frame_ms_p99"] = Percentile(slowFrames, 0.99) * 1e3;
        state.counters["ragdoll_frame_ms_median"] = Percentile(ragDollFrames, 0.5) * 1e3;
        state.counters["ragdoll_frame_ms_p99"] = Percentile(ragDollFrames, 0.99) * 1e3;
        state.counters["physics_steps/frame"] =
            static_cast<double>(world.StepCount() - stepsBefore) / static_cast<double>(frameSeconds.size());
        state.counters["bodies"] = world.BodyCount();
        int dead = 0;
        for (Game::UnitController* enemy : game.Hub().Enemies) dead += enemy->IsAlive() ? 0 : 1;
        state.counters["dead_listed"] = dead;
    }
}
BENCHMARK(BM_BarrelBlastAmongTenEnemies)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
