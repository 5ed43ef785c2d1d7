/*
 * Gives the state base's virtual destructor its single out-of-line definition.
 */
#include "core/states/GameState.h"

namespace Game::States {

GameState::~GameState() = default;

} // namespace Game::States
