#pragma once
// The shooting set-up with the helicopter phase's modules on top: the rockets module on the level's
// own view and the parachute module, started as the arena adds them, and the helicopter sent off so
// its colliders take hits. Fire() raises what the bazooka's shooting state raises for a tap.
#include "arena/parachutists/ParachuteModule.h"
#include "combat/bullets/ShootingFixture.h"
#include "combat/rockets/RocketController.h"
#include "combat/rockets/RocketsModule.h"
#include "combat/rockets/RocketsModuleView.h"
#include "combat/weapons/WeaponView.h"
#include "platform/physics/Collider.h"
#include "platform/time/Clock.h"
#include "ui/CameraOrbit.h"

#include <memory>

namespace RocketsTest {

using Engine::Vector2;
using Engine::Vector3;
using Game::Modules::RocketsModule;
using Outcome = RocketsModule::RocketController::Outcome;

class RocketsFixture : public ShootingTest::ShootingFixture {
protected:
    RocketsFixture() {
        hub->GamePartType = Game::States::GamePartType::Parachutist;
        hub->IsTransition = true;
        helicopter->MoveHelicopterFromPoint();
        Frames(1);
        input->SetActive(false);
        auto* view = gameView->LevelObject()->GetComponent<Game::RocketsModuleView>();
        EXPECT_NE(view, nullptr) << "the level has no rockets module view";
        rockets = std::make_unique<RocketsModule>(view);
        root->Get<Injection::Injector>()->Inject(rockets.get());
        rockets->Initialize();
        parachutes = std::make_unique<Game::Modules::ParachuteModule>();
        root->Get<Injection::Injector>()->Inject(parachutes.get());
        parachutes->Initialize();
    }

    ~RocketsFixture() override {
        if (parachutes) parachutes->Dispose();
        if (rockets) rockets->Dispose();
        Engine::Clock::Current().SetTimeScale(1.0f);
    }

    // Where the helicopter's cabin is on the screen, seen from the player's eyes.
    Vector2 HelicopterOnScreen() {
        const Vector3 cabin = helicopter->View()->Colliders().front()->WorldCenter();
        LookFromPlayerAt(cabin);
        return ScreenOf(cabin);
    }

    // The bazooka's shot for a tap at `screen`.
    RocketsModule::RocketController& Fire(Vector2 screen) {
        const Game::WeaponView* weapon = player->WeaponView();
        const Vector3 muzzle = weapon != nullptr ? weapon->GetMuzzlePosition() : player->Position();
        hub->FireAddNewRocket(muzzle, gameView->GetScreenRay(screen), screen);
        EXPECT_FALSE(rockets->Rockets().empty()) << "the tap fired no rocket";
        return *rockets->Rockets().back();
    }

    std::unique_ptr<RocketsModule> rockets;
    std::unique_ptr<Game::Modules::ParachuteModule> parachutes;
};

} // namespace RocketsTest
