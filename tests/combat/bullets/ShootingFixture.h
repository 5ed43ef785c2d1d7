#pragma once
// The units' arena set-up (fog, player, helicopter on the shipped scene) with the shooting pieces
// on top: the stage's slow-motion detector installed, the bullets module on the level's own view,
// and the main camera standing at the player's eyes looking at the fog centre, so that a world
// point can be tapped at its screen position. Tuning values can be changed for a test.
#include "arena/units/UnitsFixture.h"
#include "combat/bullets/BulletsModule.h"
#include "combat/bullets/BulletsModuleView.h"
#include "combat/slowmo/SlowMoDetectionManager.h"
#include "core/injection/Injector.h"
#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"
#include "platform/storage/Resources.h"
#include "ui/InputManager.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

namespace ShootingTest {

using Engine::Vector2;
using Engine::Vector3;

class ShootingFixture : public ArenaTest::UnitsFixture {
protected:
    static constexpr float kEyeHeight = 1.6f;

    ShootingFixture() {
        input = root->Get<Game::Managers::InputManager>();
        slowMo = std::make_unique<Game::Managers::SlowMoDetectionManager>(hub);
        root->Install(slowMo.get());
        camera = gameView->Camera();
        LookFromPlayerAt(fog->GetPositionHeightOne());
        auto* view = gameView->LevelObject()->GetComponent<Game::BulletsModuleView>();
        EXPECT_NE(view, nullptr) << "the level has no bullets module view";
        bullets = std::make_unique<Game::Modules::BulletsModule>(view);
        root->Get<Injection::Injector>()->Inject(bullets.get());
        bullets->Initialize();
    }

    ~ShootingFixture() override {
        if (bullets) bullets->Dispose();
        root->Uninstall(slowMo.get());
    }

    // The level's bullets module, injected and started as the arena adds it.
    Game::Modules::BulletsModule& Bullets() { return *bullets; }

    void LookFromPlayerAt(Vector3 target) {
        Engine::Transform& transform = camera->GetTransform();
        transform.SetPosition(player->Position() + Vector3(0.0f, kEyeHeight, 0.0f));
        transform.LookAt(target);
    }

    Vector2 ScreenOf(Vector3 world) const {
        const Vector3 screen = camera->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }

    // The shooting state's ADD_NEW_BULLET with the touch at `screen`.
    void Fire(Vector2 screen) {
        input->IsOverridePosition = true;
        input->OverridePosition = Vector3(screen.x, screen.y, 0.0f);
        hub->FireAddNewBullet(Game::WeaponType::Sniper, player);
    }

    // Replaces one tuning value, as if the shipped table said `value`.
    void SetParameter(std::string_view name, const std::string& value) {
        const Engine::Resources& resources = Engine::Resources::Current();
        nlohmann::json table =
            nlohmann::json::parse(*resources.LoadText(Game::Config::GameConfig::kParameterResource));
        nlohmann::json& rows = table["values"];
        bool found = false;
        for (std::size_t r = 0; r + 1 < rows.size() && !found; ++r)
            for (std::size_t c = 0; c < rows[r].size(); ++c)
                if (rows[r][c] == name && c < rows[r + 1].size()) {
                    rows[r + 1][c] = value;
                    found = true;
                    break;
                }
        ASSERT_TRUE(found) << name;
        *config = Game::Config::GameConfig::Parse(
            table.dump(), *resources.LoadText(Game::Config::GameConfig::kLevelResource));
    }

    Game::Managers::InputManager* input = nullptr;
    std::unique_ptr<Game::Managers::SlowMoDetectionManager> slowMo;
    std::unique_ptr<Game::Modules::BulletsModule> bullets;
    Engine::Camera* camera = nullptr;
};

} // namespace ShootingTest
