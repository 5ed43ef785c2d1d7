/*
 * Adds to the common unit the player's own context entry, event relays, death state and return to
 * the factory.
 */
#include "arena/units/PlayerController.h"

#include "arena/UnitFactory.h"
#include "core/injection/Context.h"
#include "minigame/level/PlayerRoadStates.h"

namespace Game {

PlayerController::PlayerController(UnitView* unit, UnitFactory* unitFactory, Injection::Context* context)
    : UnitController(unit, unitFactory, context, DeferBuild{}) {
    Build();
    // Has to follow Build, which creates _stateManager; changes made before this line are not
    // relayed.
    _stateManager->CHANGE_STATE.Add(Core::Action<UnitState*>::Of<&PlayerController::OnChangeState>(this));
}

PlayerController::~PlayerController() = default;

void PlayerController::Install(Injection::Context* subContext) {
    subContext->InstallByType<PlayerController>(this);
}

void PlayerController::OnChangeState(UnitState* state) {
    CHANGE_STATE.Invoke(state);
}

void PlayerController::FireRocketExplosive(Engine::Vector3 position, bool isItem) {
    ROCKET_EXPLOSIVE.Invoke(position, isItem);
}

void PlayerController::Die() {
    // A repeated death would enter the death state again.
    if (!_isAlive || _disposed) return;
    _isAlive = false;
    SwitchToState<MiniGame::Level::PlayerDieState>();
}

void PlayerController::Dispose() {
    if (_disposed) return;
    UnitController::Dispose();
    // The base disposal leaves the state manager object in place, so the listener can still be
    // removed, using the same method and object it was added with.
    _stateManager->CHANGE_STATE.Remove(Core::Action<UnitState*>::Of<&PlayerController::OnChangeState>(this));
    if (_unitFactory == nullptr) return;
    _unitFactory->DisposePlayer(_unit);
    _unitFactory->Free(this);
}

} // namespace Game
