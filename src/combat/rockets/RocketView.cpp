/*
 * Exposes the rocket's fields to the scene and moves it frame by frame.
 */
#include "combat/rockets/RocketView.h"

#include "platform/render/TrailRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Transform.h"
#include "platform/time/Clock.h"

namespace Game {

void RocketView::Describe(Engine::ComponentType<RocketView>& t) {
    t.Field("Trail", &RocketView::_trail).Field("Speed", &RocketView::Speed);
}

void RocketView::Update() {
    Engine::Transform& transform = GetTransform();
    // Rolling about the forward axis leaves that axis unchanged, so the spin cannot bend the path.
    // At speed 20 a 0.05 s frame advances one unit.
    transform.Rotate(Engine::Vector3::Forward(), kSpinDegrees, Engine::Space::Self);
    transform.SetPosition(transform.Position() +
                          transform.Forward() * (Speed * Engine::Clock::Current().DeltaTime()));
}

} // namespace Game
