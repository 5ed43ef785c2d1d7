#pragma once
// The shooting set-up with the arena's two slow-motion modules added after the bullets module, as
// the play state adds them, and a count of the GAME_END they raise. No wave module: every GAME_END
// here comes from a slow-down.
#include "combat/bullets/ShootingFixture.h"

#include "combat/slowmo/GameEndSlowMotionModule.h"
#include "combat/slowmo/SlowMotionModule.h"
#include "core/listeners/Action.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"

#include <memory>

namespace SlowMotionTest {

using Engine::Vector2;
using Engine::Vector3;

class SlowMotionFixture : public ShootingTest::ShootingFixture {
protected:
    static constexpr float kChest = 1.35f;

    SlowMotionFixture() {
        auto* injector = root->Get<Injection::Injector>();
        slowMotion = std::make_unique<Game::Modules::SlowMotionModule>();
        injector->Inject(slowMotion.get());
        slowMotion->Initialize();
        gameEnd = std::make_unique<Game::Modules::GameEndSlowMotionModule>();
        injector->Inject(gameEnd.get());
        gameEnd->Initialize();
        hub->GAME_END.Add(Game::Core::Action<>::Of<&SlowMotionFixture::OnGameEnd>(this));
        SetParameter("CountFireShoot", "1");
    }

    ~SlowMotionFixture() override {
        hub->GAME_END.Remove(Game::Core::Action<>::Of<&SlowMotionFixture::OnGameEnd>(this));
        gameEnd->Dispose();
        slowMotion->Dispose();
    }

    Vector3 Chest(Game::UnitController* enemy) const {
        return enemy->Position() + Vector3(0.0f, kChest, 0.0f);
    }
    float TimeScale() const { return Engine::Clock::Current().TimeScale(); }
    bool AutoPhysics() const { return Engine::PhysicsWorld::Current().AutoSimulation(); }
    Engine::Transform& CameraTransform() const { return camera->GetTransform(); }
    // More than a second of game time since the last aimed shot: the next replay flies the camera.
    void LetASecondPass() { Frames(70); }

    // A screen point with no UI under it, where a tap counts as a tap on the game.
    Vector2 OffUi() const {
        const Engine::EventSystem& events = Engine::EventSystem::Current();
        for (float y = 50.0f; y < 900.0f; y += 50.0f)
            for (float x = 20.0f; x < 520.0f; x += 50.0f)
                if (events.FindUnder<Engine::Canvas>({x, y}) == nullptr) return {x, y};
        ADD_FAILURE() << "the whole screen is covered by UI";
        return {};
    }

    std::unique_ptr<Game::Modules::SlowMotionModule> slowMotion;
    std::unique_ptr<Game::Modules::GameEndSlowMotionModule> gameEnd;
    int gameEnds = 0;

private:
    void OnGameEnd() { ++gameEnds; }
};

} // namespace SlowMotionTest
