/*
 * Exposes the trail and speed to the scene and spins the bullet in its own space, so its heading
 * stays the same.
 */
#include "combat/bullets/BulletView.h"

#include "platform/render/TrailRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Transform.h"

namespace Game {

void BulletView::Describe(Engine::ComponentType<BulletView>& t) {
    t.Field("Trail", &BulletView::_trail).Field("Speed", &BulletView::Speed);
}

void BulletView::SetRotateForward(float degrees) {
    GetTransform().Rotate(Engine::Vector3::Forward(), degrees, Engine::Space::Self);
}

} // namespace Game
