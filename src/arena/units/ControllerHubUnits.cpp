/*
 * Answers the hub's questions about a unit by forwarding each call to the controller or, for
 * transforms, bag position and impulses, to the controller's view. Units come in by reference and
 * nothing is remembered between calls.
 */
#include "arena/units/ControllerHubUnits.h"

#include "arena/units/PlayerController.h"
#include "arena/units/UnitController.h"
#include "arena/units/UnitView.h"
#include "platform/scene/Transform.h"

namespace Game {

// The local static is built on the first call, and it is const-free but has no fields, so sharing
// it between hubs is harmless.
ControllerHubUnits& ControllerHubUnits::Instance() {
    static ControllerHubUnits instance;
    return instance;
}

bool ControllerHubUnits::IsAlive(const UnitController& unit) const {
    return unit.IsAlive();
}
bool ControllerHubUnits::IsEscaped(const UnitController& unit) const {
    return unit.IsEscaped();
}
EnemyType ControllerHubUnits::DefinitionEnemyType(const UnitController& unit) const {
    return unit.DefinitionEnemyType;
}
Engine::Vector3 ControllerHubUnits::Position(const UnitController& unit) const {
    return unit.Position();
}
UnitView* ControllerHubUnits::View(const UnitController& unit) const {
    return unit.View();
}
// Points into the view's own transform; the caller does not own it.
Engine::Transform* ControllerHubUnits::ViewTransform(const UnitController& unit) const {
    return &unit.View()->GetTransform();
}
Engine::Vector3 ControllerHubUnits::BagPosition(const UnitController& unit) const {
    return unit.View()->BagPosition();
}
// Virtual, so a player enters its own death state here and other units the falling one.
void ControllerHubUnits::Die(UnitController& unit) {
    unit.Die();
}
void ControllerHubUnits::AddImpulse(UnitController& unit, Engine::Vector3 impulse) {
    unit.View()->SetImpulse(impulse);
}
// The conversion needs the full class definition, which is why it is done here.
UnitController* ControllerHubUnits::AsUnit(PlayerController& player) const {
    return &player;
}
void ControllerHubUnits::FireRocketExplosion(PlayerController& player, Engine::Vector3 position,
                                             bool isItem) {
    player.FireRocketExplosive(position, isItem);
}

} // namespace Game
