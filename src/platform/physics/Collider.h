#pragma once
// Base of the box, sphere and capsule colliders: the shape of an object for collisions and queries.
// A collider moves with the nearest Rigidbody on its object or an ancestor (all colliders of one
// body move as one); with no body it is static and follows its transform. Sizes are scaled by
// the transform and may change at any time; ray casts and closest-point queries see every change at
// once. A trigger takes part in no collision: when another collider starts touching it (one of the
// two needs a Rigidbody, kinematic or not), both objects' components get OnTriggerEnter.
// The collider's layer is its object's layer.
#include "platform/math/Quaternion.h"
#include "platform/math/Ray.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Component.h"

namespace Engine {

class PhysicsWorld;
class Rigidbody;
namespace PhysicsDetail {
struct ColliderProxy;
struct WorldState;
} // namespace PhysicsDetail

// A collider's shape in world units, already scaled by its transform.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Vector3 halfExtents;     // box
    float radius = 0.0f;     // sphere, capsule
    float halfLength = 0.0f; // capsule: half the distance between the centres of its two caps
    int axis = 1;            // capsule: its transform's axis, 0 x, 1 y, 2 z

    bool operator==(const ColliderShape&) const = default;
};

class Collider : public Component {
public:
    ~Collider() override;

    // Scene fields shared by the kinds (Center, IsTrigger), for their Describe.
    static void Describe(FieldList<Collider>& t);

    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger);
    // In the object's local space.
    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center);

    // The body this collider moves with while both take part in physics, else null.
    Rigidbody* AttachedRigidbody() const;
    // The point of the collider nearest to `point`; `point` itself when it lies inside.
    Vector3 ClosestPoint(Vector3 point) const;
    // The ray's first hit on this collider alone, whatever its layer or trigger flag; a ray that
    // starts inside does not hit it.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;
    // World-space box around the collider.
    Bounds GetBounds() const;
    Vector3 WorldCenter() const;
    ColliderShape WorldShape() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider();
    Collider(const Collider& other);
    // The shape for a transform of the given lossy scale.
    virtual ColliderShape ScaledShape(Vector3 scale) const = 0;
    // Setters of the derived kinds call this after changing a size.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend struct PhysicsDetail::WorldState;

    Vector3 _center;
    bool _isTrigger = false;
    PhysicsWorld* _world = nullptr;
    PhysicsDetail::ColliderProxy* _proxy = nullptr;
};

} // namespace Engine
