#pragma once
// The shipped scene booted to the menu, with what the arena sets up before enemies come: the fog,
// the player on its pedestal facing the fog centre and, when the level has one, the helicopter.
// Units come from the real factory and pools; every test helper here goes through the same calls
// the arena's modules make.
#include "arena/UnitFactory.h"
#include "arena/fog/FogController.h"
#include "arena/helicopter/HelicopterController.h"
#include "arena/helicopter/HelicopterView.h"
#include "arena/level/LevelView.h"
#include "arena/units/EnemyController.h"
#include "arena/units/PlayerController.h"
#include "arena/units/UnitView.h"
#include "core/injection/Context.h"
#include "core/pool/ComponentPoolFactory.h"
#include "game/GameStartBehaviour.h"
#include "game/config/GameConfig.h"
#include "game/manager/GameManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Clock.h"
#include "support/GameFixture.h"
#include "ui/GameView.h"

#include <functional>
#include <memory>

namespace ArenaTest {

class UnitsFixture : public TestSupport::GameFixture {
protected:
    static constexpr float kPlayerYaw = 270.0f; // the player east of the fog centre, facing west

    UnitsFixture() {
        BootMainScene();
        start = GetScene().Find("Game")->GetComponent<Game::GameStartBehaviour>();
        root = start->Context();
        hub = root->Get<Game::GameManager>();
        factory = root->Get<Game::UnitFactory>();
        config = root->Get<Game::Config::GameConfig>();
        gameView = root->Get<Game::UI::GameView>();
        level = gameView->LevelObject()->GetComponent<Game::LevelView>();

        fog = std::make_unique<Game::FogController>(hub, config);
        hub->Fog = fog.get();
        player = factory->GetPlayer("player", Game::Config::GameParam::PlayerMenSet);
        const Engine::Vector3 centre = fog->GetPositionWithUnitHeight(0.0f);
        player->SetPosition(centre + Engine::Vector3(fog->FogRadius() + 5.0f, 0.0f, 0.0f));
        player->SetAngle(kPlayerYaw);
        hub->Player = player;
        // The level's helicopter, or a bare one where the scene has none: the enemies only need
        // where it hovers.
        Game::HelicopterView* helicopterView = level->Helicopter();
        if (helicopterView == nullptr)
            helicopterView = GetScene().CreateGameObject("Helicopter")->AddComponent<Game::HelicopterView>();
        helicopter = std::make_unique<Game::HelicopterController>(helicopterView, config, hub, gameView);
        hub->Helicopter = helicopter.get();
        Frames(1);
    }

    ~UnitsFixture() override {
        for (std::size_t i = hub->Enemies.size(); i-- > 0;) hub->Enemies[i]->Dispose();
        hub->Enemies.clear();
        hub->Player = nullptr;
        hub->Fog = nullptr;
        hub->Helicopter = nullptr;
        helicopter->Dispose();
        player->Dispose();
        Frames(1);
    }

    float Param(Game::Config::GameParam param) const { return config->GetValue(param); }
    float Now() const { return Engine::Clock::Current().Time(); }

    // A plain enemy standing at `position`, without a state, listed on the hub as the wave module does.
    Game::EnemyController* Enemy(Engine::Vector3 position, Game::EnemyType type = Game::EnemyType::Default,
                                 bool listed = true) {
        Game::EnemyController* enemy = factory->GetEnemy("enemy", position, 1.0f, type);
        enemy->DefinitionEnemyType = type;
        if (listed) hub->Enemies.push_back(enemy);
        return enemy;
    }

    // Runs frames until `done` holds, at most `maxFrames`; true if it did.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 60 * 30) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    Game::UI::Pool::ComponentPoolFactory& EnemyPool() const { return *level->EnemyPoolFactory(); }

    Game::GameStartBehaviour* start = nullptr;
    Injection::Context* root = nullptr;
    Game::GameManager* hub = nullptr;
    Game::UnitFactory* factory = nullptr;
    Game::Config::GameConfig* config = nullptr;
    Game::UI::GameView* gameView = nullptr;
    Game::LevelView* level = nullptr;
    std::unique_ptr<Game::FogController> fog;
    std::unique_ptr<Game::HelicopterController> helicopter;
    Game::PlayerController* player = nullptr;
};

} // namespace ArenaTest
