/*
 * Spins a car's wheels at a rate set in the scene, not derived from the distance driven, so
 * changing the driving speed leaves the spin alone.
 */
#include "combat/traffic/CarView.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Transform.h"
#include "platform/time/Clock.h"

namespace Game {

void CarView::Describe(Engine::ComponentType<CarView>& t) {
    t.Field("Wheels", &CarView::_wheels).Field("XWheelSpeed", &CarView::_xWheelSpeed);
}

void CarView::LateUpdate() {
    const float angle = _xWheelSpeed * Engine::Clock::Current().DeltaTime();
    if (angle == 0.0f) return;
    for (Engine::Transform* wheel : _wheels) wheel->Rotate({angle, 0.0f, 0.0f});
}

} // namespace Game
