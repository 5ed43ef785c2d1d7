#pragma once
// What a ray cast found: the point on the surface, the surface normal there, the distance along the
// ray, the collider and, when the collider moves with one, its rigid body.
#include "platform/math/Vector3.h"

namespace Engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;

    // The body's transform when the collider belongs to a body, else the collider's own.
    Transform* GetTransform() const;
};

} // namespace Engine
