/*
 * Moves, parents and pushes a piece of armour through its transform and rigid body. The two
 * concrete views reuse the base description, so a field added there reaches both. A missing body
 * or collider is tolerated: the calls that need it then do nothing.
 */
#include "combat/armour/ArmorView.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Transform.h"

namespace Game {

void ArmorView::Describe(Engine::FieldList<ArmorView>& t) {
    t.Field("Rigidbody", &ArmorView::_rigidbody).Field("Collider", &ArmorView::_collider);
}

void HelmetView::Describe(Engine::ComponentType<HelmetView>& t) {
    t.Inherit(&ArmorView::Describe);
}

void BodyArmorView::Describe(Engine::ComponentType<BodyArmorView>& t) {
    t.Inherit(&ArmorView::Describe);
}

void ArmorView::SetLocalPosition(Engine::Vector3 position) {
    Engine::Transform& transform = GetTransform();
    transform.SetPosition(Engine::Vector3::Zero());
    // The local write comes last, so it decides where the piece ends up under its parent.
    transform.SetLocalPosition(position);
}

void ArmorView::SetLocalRotation(Engine::Vector3 eulerAngles) {
    Engine::Transform& transform = GetTransform();
    transform.SetEulerAngles(Engine::Vector3::Zero());
    transform.SetLocalEulerAngles(eulerAngles);
}

void ArmorView::SetParent(Engine::Transform* parent) {
    GetTransform().SetParent(parent);
}

void ArmorView::IsPhysic(bool value) {
    if (_collider != nullptr) _collider->SetEnabled(value);
    if (_rigidbody != nullptr) _rigidbody->SetIsKinematic(!value);
}

// Call IsPhysic(true) first: a kinematic body ignores the impulse.
void ArmorView::SetImpulse(Engine::Vector3 force) {
    if (_rigidbody != nullptr) _rigidbody->AddForce(force, Engine::ForceMode::Impulse);
}

} // namespace Game
