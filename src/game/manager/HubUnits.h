#pragma once
// What the event hub needs to know of units and to do with them: enough for rocket area damage,
// the alive count and finding a unit by its view. The units answer through one implementation of
// this interface, handed to the hub with GameManager::SetUnits; it keeps the hub free of the unit
// classes themselves.
#include "game/manager/GameEnums.h"
#include "game/manager/HubFwd.h"
#include "platform/math/Vector3.h"

namespace Engine {
class Transform;
}

namespace Game {

class HubUnits {
public:
    virtual ~HubUnits() = default;

    virtual bool IsAlive(const UnitController& unit) const = 0;
    virtual bool IsEscaped(const UnitController& unit) const = 0;
    virtual EnemyType DefinitionEnemyType(const UnitController& unit) const = 0;
    virtual Engine::Vector3 Position(const UnitController& unit) const = 0;
    virtual UnitView* View(const UnitController& unit) const = 0;
    virtual Engine::Transform* ViewTransform(const UnitController& unit) const = 0;
    // Where the money bag hangs on the unit's view.
    virtual Engine::Vector3 BagPosition(const UnitController& unit) const = 0;
    virtual void Die(UnitController& unit) = 0;
    // An impulse on the unit's view (its rag-doll after Die).
    virtual void AddImpulse(UnitController& unit, Engine::Vector3 impulse) = 0;

    // The player as a unit, and its own rocket-explosion event.
    virtual UnitController* AsUnit(PlayerController& player) const = 0;
    virtual void FireRocketExplosion(PlayerController& player, Engine::Vector3 position, bool isItem) = 0;
};

} // namespace Game
