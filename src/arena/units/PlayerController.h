#pragma once
// The player's unit. Its states (idle, shooting, the mini-game's) receive it as a PlayerController,
// since it installs itself under that type in its own context too. Every state change is raised
// again as its own CHANGE_STATE; ROCKET_EXPLOSIVE tells the slow-motion module about explosions.
#include "arena/units/UnitController.h"
#include "core/listeners/Event.h"
#include "platform/math/Vector3.h"

#include <memory>
#include <utility>

namespace Game {

class WeaponStrategy;

class PlayerController final : public UnitController {
public:
    PlayerController(UnitView* unit, UnitFactory* unitFactory, Injection::Context* context);
    ~PlayerController() override;

    Core::Event<Engine::Vector3, bool> ROCKET_EXPLOSIVE; // position, isItem
    Core::Event<UnitState*> CHANGE_STATE;

    // The current weapon's rules. Shared, so a state still running the old strategy may keep it
    // while the weapon changes.
    Game::WeaponStrategy* WeaponStrategy() const { return _weaponStrategy.get(); }
    const std::shared_ptr<Game::WeaponStrategy>& WeaponStrategyShared() const { return _weaponStrategy; }
    void SetWeaponStrategy(std::shared_ptr<Game::WeaponStrategy> strategy) {
        _weaponStrategy = std::move(strategy);
    }

    void FireRocketExplosive(Engine::Vector3 position, bool isItem);

    // IsAlive false, then the mini-game's death state: the body falls under physics.
    void Die() override;
    void Dispose() override;

protected:
    void Install(Injection::Context* subContext) override;

private:
    void OnChangeState(UnitState* state);

    std::shared_ptr<Game::WeaponStrategy> _weaponStrategy;
};

} // namespace Game
