#pragma once
// Position, rotation and scale of a GameObject, local to its parent, and the hierarchy itself.
// World values are derived from the parent chain and cached until something above changes.
// Euler angles read back as the triple last written while that triple still gives the rotation,
// so an object turned to pitch -90 keeps its yaw.
#include "platform/math/Matrix4x4.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine {

enum class Space { World, Self };

class Transform final : public Component {
public:
    Transform();
    Transform(const Transform& other);
    ~Transform() override;

    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p);
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion q);
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 s);
    Vector3 LocalEulerAngles() const;
    void SetLocalEulerAngles(Vector3 euler);

    Vector3 Position() const;
    void SetPosition(Vector3 p);
    Quaternion Rotation() const;
    void SetRotation(Quaternion q);
    void SetPositionAndRotation(Vector3 p, Quaternion q);
    Vector3 EulerAngles() const;
    void SetEulerAngles(Vector3 euler);
    // World scale, ignoring skew.
    Vector3 LossyScale() const;

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    // Turns the object so its forward is `forward` (up stays world up).
    void SetForward(Vector3 forward);

    const Matrix4x4& LocalToWorldMatrix() const;
    // Grows by at least one whenever any transform anywhere changes: a consumer that saw the same
    // count before knows no pose changed since (the physics world skips its sync then).
    static std::uint64_t ChangeCount() { return s_changeCount; }
    Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }
    Vector3 TransformPoint(Vector3 p) const { return LocalToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const { return Rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(Rotation()) * d; }
    Vector3 TransformVector(Vector3 v) const { return LocalToWorldMatrix().MultiplyVector(v); }

    void Translate(Vector3 delta, Space space = Space::Self);
    void Rotate(Vector3 euler, Space space = Space::Self);
    void Rotate(Vector3 axis, float angle, Space space = Space::Self);
    void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::Up());
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::Up()) {
        LookAt(target.Position(), worldUp);
    }

    Transform* Parent() const { return _parent; }
    Transform& Root();
    // Re-parents; with worldPositionStays the world position, rotation and scale are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* Child(int index) const;
    const std::vector<Transform*>& Children() const { return _children; }
    int SiblingIndex() const;
    // Clamped to the valid range.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Descendant by a path of child names, "Body/Head".
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

private:
    friend class Scene;
    friend class GameObject;

    void MarkDirty();
    void UpdateWorld() const;

    inline static std::uint64_t s_changeCount = 0;
    void DetachFromParent();

    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale = Vector3::One();
    Vector3 _eulerHint;
    bool _eulerHintValid = true;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;

    mutable Matrix4x4 _localToWorld;
    mutable Quaternion _worldRotation;
    mutable bool _dirty = true;
};

} // namespace Engine
