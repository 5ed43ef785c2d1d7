#pragma once
// The base of the game-level states: initialise, menu, arena play and mini-game play.
#include "core/states/State.h"

namespace Game::States {

class GameState : public Game::Core::State {
public:
    ~GameState() override;
};

} // namespace Game::States
