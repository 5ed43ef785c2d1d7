#pragma once
// A capsule collider along one local axis (0 x, 1 y, 2 z). `height` is the full length, caps included;
// a height below twice the radius makes it a sphere. The radius is scaled by the larger of the other
// two axes' scales, the height by the scale along its own axis.
#include "platform/physics/Collider.h"

namespace Engine {

class CapsuleCollider final : public Collider {
public:
    CapsuleCollider();
    CapsuleCollider(const CapsuleCollider& other);

    static void Describe(ComponentType<CapsuleCollider>& t);

    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);
    int Direction() const { return _direction; }
    void SetDirection(int axis);

protected:
    ColliderShape ScaledShape(Vector3 scale) const override;

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

} // namespace Engine
