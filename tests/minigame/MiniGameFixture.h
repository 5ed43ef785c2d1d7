#pragma once
// The shipped scene with the mini-game entered straight from an arena stage, as the arena's
// transition enters it, and what the mini-game tests reach for: the spawner, the player's state,
// taps on a unit's body through the input a finger uses.
#include "game/ArenaFixture.h"

#include "arena/units/PlayerController.h"
#include "arena/units/UnitView.h"
#include "minigame/MiniGameEnemySpawnModule.h"
#include "minigame/MiniGamePlayState.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "ui/GameView.h"

#include <memory>

namespace MiniGameTest {

class MiniGameFixture : public ArenaTest::ArenaFixture {
protected:
    // The mini-game after stage `levelIndex`, with `enemies` beside the road.
    Game::MiniGame::MiniGamePlayState& EnterMiniGame(int levelIndex, int enemies) {
        EnterArena(levelIndex);
        Hub().Model.Level.MiniGameCountEnemy = enemies;
        States().SwitchToState(std::make_unique<Game::MiniGame::MiniGamePlayState>());
        return *MiniGame();
    }
    Game::MiniGame::MiniGamePlayState* MiniGame() {
        return dynamic_cast<Game::MiniGame::MiniGamePlayState*>(States().Current());
    }
    Game::MiniGame::MiniGameEnemySpawnModule* Spawner() {
        auto* state = MiniGame();
        return state != nullptr ? state->FindModule<Game::MiniGame::MiniGameEnemySpawnModule>() : nullptr;
    }
    template <class T>
    bool PlayerIn() {
        Game::PlayerController* player = Hub().Player;
        return player != nullptr && dynamic_cast<T*>(player->CurrentState()) != nullptr;
    }
    // The chest, where a tap finds the body.
    Engine::Vector3 Body(const Game::UnitController& unit) {
        return Engine::Vector3::LerpUnclamped(unit.Position(), unit.View()->GetHeadPosition(), 0.8f);
    }
    Engine::Vector2 OnScreen(Engine::Vector3 world) {
        const Engine::Vector3 p = Root().Get<Game::UI::GameView>()->Camera()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    void Tap(Engine::Vector3 world) {
        const Engine::Vector2 at = OnScreen(world);
        Engine::Input& input = runtime->GetInput();
        input.PointerMove(at);
        input.PointerDown(0, at);
        input.PointerUp(0, at);
    }
    float Now() { return runtime->GetClock().Time(); }
    float RealNow() { return runtime->GetClock().UnscaledTime(); }
};

} // namespace MiniGameTest
