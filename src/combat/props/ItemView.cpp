/*
 * Implements what all props share: placement, the collider test, the reset for reuse and the push.
 * The base reset leaves the type at None, so a kind's override calls it first and then sets its
 * own values.
 */
#include "combat/props/ItemView.h"

#include "core/utilities/SystemRandom.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Transform.h"

#include <algorithm>

namespace Game {

void ItemView::Describe(Engine::FieldList<ItemView>& t) {
    t.Field("Rigidbody", &ItemView::_rigidbody)
        .Field("Colliders", &ItemView::_colliders)
        .Field("Size", &ItemView::Size);
}

Engine::Vector3 ItemView::Position() const {
    return GetTransform().Position();
}

void ItemView::SetPosition(Engine::Vector3 position) {
    GetTransform().SetPosition(position);
}

bool ItemView::IsHited(const Engine::Collider* collider) {
    // Compares pointers, so only colliders listed in the scene field count as part of the prop.
    if (std::find(_colliders.begin(), _colliders.end(), collider) == _colliders.end()) return false;
    ITEM_HIT.Invoke();
    return true;
}

void ItemView::SetRotation(Utilities::SystemRandom& random) {
    // A draw of 0.25 turns the prop to 90 degrees.
    GetTransform().SetEulerAngles({0.0f, static_cast<float>(random.NextDouble()) * kFullCircleAngels, 0.0f});
}

void ItemView::SetRotation(float angle) {
    // An angle of 90 gives 270, the opposite direction.
    GetTransform().SetEulerAngles({0.0f, angle + kHalfCircleAngel, 0.0f});
}

// Leaves _moveType as it was; only the type is cleared.
void ItemView::SetStartParameters() {
    ResetBody();
    _itemType = Game::ItemType::None;
}

void ItemView::SetStartParameters(Utilities::SystemRandom&) {
    ResetBody();
    _itemType = Game::ItemType::None;
}

void ItemView::ResetBody() {
    // Fixed props may have no body, and there is then no motion to clear.
    if (_rigidbody == nullptr) return;
    // A pooled prop comes back at rest, spin included.
    _rigidbody->SetVelocity(Engine::Vector3::Zero());
    _rigidbody->SetAngularVelocity(Engine::Vector3::Zero());
}

void ItemView::SetCollidersEnable(bool value) {
    // Empty entries in the scene list are skipped.
    for (Engine::Collider* collider : _colliders)
        if (collider) collider->SetEnabled(value);
}

void ItemMoveableView::SetImpulse(Engine::Vector3 force) {
    // An impulse changes the velocity at once and depends on the body's mass, so one force moves a
    // light prop more than a heavy one.
    if (_rigidbody) _rigidbody->AddForce(force, Engine::ForceMode::Impulse);
}

} // namespace Game
