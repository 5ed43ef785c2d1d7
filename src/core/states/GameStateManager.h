#pragma once
// The top-level state machine of the game; one lives in the root context.
#include "core/states/GameState.h"
#include "core/states/StateManager.h"

namespace Game::States {

class GameStateManager : public Game::Core::StateManager<GameState> {
public:
    ~GameStateManager() override;
};

} // namespace Game::States

extern template class Game::Core::StateManager<Game::States::GameState>;
