/*
 * Instantiates the manager template once, matching the header's extern declaration.
 */
#include "core/states/GameStateManager.h"

template class Game::Core::StateManager<Game::States::GameState>;

namespace Game::States {

GameStateManager::~GameStateManager() = default;

} // namespace Game::States
