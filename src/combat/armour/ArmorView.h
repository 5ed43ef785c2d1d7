#pragma once
// An armour piece an armoured enemy wears: a helmet or a body armour with a rigid body and a
// collider of its own. While worn it is kinematic with its collider off and rides on the enemy's
// armour place; when the armour module knocks it off it becomes a loose physics object, parked
// under its pool's container (Pool) until the module returns it.
//
// HelmetView and BodyArmorView add nothing: they give the armour module's two pools a type each.
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace Engine {
class Collider;
class Rigidbody;
} // namespace Engine

namespace Game {

class ArmorView : public Engine::Component {
public:
    ~ArmorView() override = default;
    // Scene fields "Rigidbody" and "Collider".
    static void Describe(Engine::FieldList<ArmorView>& t);

    // The piece's pool container; set by the armour module when it hands the piece out.
    Engine::Transform* Pool = nullptr;

    // Sets the world position to the origin first, then the local position.
    void SetLocalPosition(Engine::Vector3 position);
    // Sets the world Euler angles to zero first, then the local Euler angles.
    void SetLocalRotation(Engine::Vector3 eulerAngles);
    void SetParent(Engine::Transform* parent);
    // True: collider on and the body dynamic; false: collider off and the body kinematic.
    void IsPhysic(bool value);
    void SetImpulse(Engine::Vector3 force);

    Engine::Rigidbody* Rigidbody() const { return _rigidbody; }
    Engine::Collider* Collider() const { return _collider; }

protected:
    ArmorView() { SetReceivesFrameCalls(false); }
    ArmorView(const ArmorView& other) = default;

private:
    Engine::Rigidbody* _rigidbody = nullptr;
    Engine::Collider* _collider = nullptr;
};

class HelmetView final : public ArmorView {
public:
    static void Describe(Engine::ComponentType<HelmetView>& t);
};

class BodyArmorView final : public ArmorView {
public:
    static void Describe(Engine::ComponentType<BodyArmorView>& t);
};

} // namespace Game
