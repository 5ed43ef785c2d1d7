#pragma once
// How the event hub reaches the units: the hub's unit interface answered by the controllers and
// their views. It keeps no state, so one instance serves every hub; the initialise state hands it
// to the hub it creates.
#include "game/manager/HubUnits.h"

namespace Game {

class ControllerHubUnits final : public HubUnits {
public:
    static ControllerHubUnits& Instance();

    bool IsAlive(const UnitController& unit) const override;
    bool IsEscaped(const UnitController& unit) const override;
    EnemyType DefinitionEnemyType(const UnitController& unit) const override;
    Engine::Vector3 Position(const UnitController& unit) const override;
    UnitView* View(const UnitController& unit) const override;
    Engine::Transform* ViewTransform(const UnitController& unit) const override;
    Engine::Vector3 BagPosition(const UnitController& unit) const override;
    void Die(UnitController& unit) override;
    // On every rag-doll body; after Die the bodies are dynamic, so the push throws the body.
    void AddImpulse(UnitController& unit, Engine::Vector3 impulse) override;
    UnitController* AsUnit(PlayerController& player) const override;
    void FireRocketExplosion(PlayerController& player, Engine::Vector3 position, bool isItem) override;
};

} // namespace Game
