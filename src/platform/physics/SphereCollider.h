#pragma once
// A sphere collider; the radius is scaled by the largest axis of the transform's scale.
#include "platform/physics/Collider.h"

namespace Engine {

class SphereCollider final : public Collider {
public:
    SphereCollider();
    SphereCollider(const SphereCollider& other);

    static void Describe(ComponentType<SphereCollider>& t);

    float Radius() const { return _radius; }
    void SetRadius(float radius);

protected:
    ColliderShape ScaledShape(Vector3 scale) const override;

private:
    float _radius = 0.5f;
};

} // namespace Engine
