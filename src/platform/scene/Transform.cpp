/*
 * Keeps a tree of local poses and derives world poses from it on demand. Setters write local
 * values and call MarkDirty, which flags the node and its descendants; world reads go through
 * UpdateWorld, which recomputes a flagged node after its parent and caches the result. World
 * setters convert into the parent's space and end in the local setters. Parent and child links are
 * changed together, and a transform without a parent has its object in the scene's root list
 * instead. A clean node therefore has only clean ancestors, which lets both walks stop early.
 */
#include "platform/scene/Transform.h"

#include "platform/base/Assert.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <algorithm>

namespace Engine {
namespace {

Vector3 NormalizedEuler(Vector3 e) {
    return {Mathf::Repeat(e.x, 360.0f), Mathf::Repeat(e.y, 360.0f), Mathf::Repeat(e.z, 360.0f)};
}

float SafeDivide(float a, float b) {
    return b != 0.0f ? a / b : 0.0f;
}

} // namespace

Transform::Transform() {
    SetReceivesFrameCalls(false);
}

// The copy keeps the local pose; hierarchy links are rebuilt by whoever copies the tree.
Transform::Transform(const Transform& other)
    : Component(other), _localPosition(other._localPosition), _localRotation(other._localRotation),
      _localScale(other._localScale), _eulerHint(other._eulerHint), _eulerHintValid(other._eulerHintValid) {}

Transform::~Transform() = default;

// The count rises before the early return, so a second change to a node that is still dirty is
// counted as well. Code that writes the local fields directly must call this afterwards, or cached
// world values stay stale.
void Transform::MarkDirty() {
    ++s_changeCount;
    if (_dirty) return; // a dirty node's subtree is dirty already
    _dirty = true;
    for (Transform* child : _children) child->MarkDirty();
}

void Transform::UpdateWorld() const {
    // A clean node can return at once because a change in an ancestor would have flagged it too.
    if (!_dirty) return;
    Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
    if (_parent) {
        // The parent must be current before its matrix and rotation are read; the recursion climbs
        // until it meets a clean ancestor or the root.
        _parent->UpdateWorld();
        _localToWorld = _parent->_localToWorld * local;
        // Rotation is carried separately from the matrix, since rotation combined with uneven
        // scale can put skew in the matrix and hide the pure rotation.
        _worldRotation = _parent->_worldRotation * _localRotation;
    } else {
        _localToWorld = local;
        _worldRotation = _localRotation;
    }
    _dirty = false;
}

void Transform::SetLocalPosition(Vector3 p) {
    _localPosition = p;
    MarkDirty();
}

void Transform::SetLocalRotation(Quaternion q) {
    // Normalizing keeps rounding error from building up when Rotate multiplies onto the stored
    // value again and again.
    _localRotation = q.Normalized();
    // The remembered angles no longer describe this rotation, so LocalEulerAngles must derive them
    // from the quaternion.
    _eulerHintValid = false;
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 s) {
    _localScale = s;
    MarkDirty();
}

Vector3 Transform::LocalEulerAngles() const {
    return _eulerHintValid ? NormalizedEuler(_eulerHint) : _localRotation.EulerAngles();
}

void Transform::SetLocalEulerAngles(Vector3 euler) {
    _localRotation = Quaternion::Euler(euler);
    // The triple is kept as written because a quaternion cannot give it back uniquely: at a pitch
    // of 90 degrees, yaw and roll turn about the same axis.
    _eulerHint = euler;
    _eulerHintValid = true;
    MarkDirty();
}

const Matrix4x4& Transform::LocalToWorldMatrix() const {
    UpdateWorld();
    return _localToWorld;
}

Vector3 Transform::Position() const {
    return LocalToWorldMatrix().GetPosition();
}

void Transform::SetPosition(Vector3 p) {
    // The target is expressed in the parent's space because the local position is what gets
    // stored.
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p);
}

Quaternion Transform::Rotation() const {
    UpdateWorld();
    return _worldRotation;
}

void Transform::SetRotation(Quaternion q) {
    // World rotation is parent times local, so local is the parent's inverse times the wanted
    // rotation.
    SetLocalRotation(_parent ? Quaternion::Inverse(_parent->Rotation()) * q : q);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::EulerAngles() const {
    // Without a parent, world and local angles are the same, so the remembered triple can be
    // returned. Under a parent they come from the combined rotation.
    return _parent ? Rotation().EulerAngles() : LocalEulerAngles();
}

void Transform::SetEulerAngles(Vector3 euler) {
    if (_parent) {
        // This path drops the remembered triple, as it belongs to local angles and the given ones
        // are in world space.
        SetRotation(Quaternion::Euler(euler));
    } else {
        SetLocalEulerAngles(euler);
    }
}

Vector3 Transform::LossyScale() const {
    // Scales are multiplied per axis up the chain: a parent at (2, 2, 2) and a local (0.5, 1, 1)
    // give (1, 2, 2).
    return _parent ? Vector3::Scale(_parent->LossyScale(), _localScale) : _localScale;
}

void Transform::SetForward(Vector3 forward) {
    SetRotation(Quaternion::LookRotation(forward, Vector3::Up()));
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    return LocalToWorldMatrix().Inverse().MultiplyPoint3x4(p);
}

void Transform::Translate(Vector3 delta, Space space) {
    // In Self space the delta is turned but not scaled, so (0, 0, 1) moves one world unit along
    // the object's forward even when the object is scaled.
    SetPosition(Position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vector3 euler, Space space) {
    Quaternion q = Quaternion::Euler(euler);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the world case multiplies on
        // the left to turn about the world's axes.
        SetLocalRotation(_localRotation * q);
    } else {
        SetRotation(q * Rotation());
    }
}

void Transform::Rotate(Vector3 axis, float angle, Space space) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    if (space == Space::Self) {
        SetLocalRotation(_localRotation * q);
    } else {
        SetRotation(q * Rotation());
    }
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
    Vector3 forward = worldPosition - Position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation is left as it is.
    if (forward.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(forward, worldUp));
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // The walk starts at this transform, so a transform counts as a child of itself. SetParent
    // relies on that to refuse itself as a parent.
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &ancestor) return true;
    return false;
}

// Leaves the transform in neither a child list nor the root list; the caller must link it again at
// once.
void Transform::DetachFromParent() {
    if (_parent) {
        auto& siblings = _parent->_children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
        _parent = nullptr;
    } else {
        GetGameObject().GetScene().RemoveRoot(&GetGameObject());
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    // A cycle would make the upward walks in Root and IsChildOf run forever.
    Ensure(parent == nullptr || !parent->IsChildOf(*this),
           "Transform::SetParent(): the parent is inside this subtree");
    GameObject& object = GetGameObject();
    Ensure(!object.IsTemplate() || (parent && parent->GetGameObject().IsTemplate()),
           "Transform::SetParent(): a template part cannot leave its template");
    // The world pose is taken while the old parent is still linked, because LossyScale walks the
    // live chain.
    Vector3 worldPosition = Position();
    Quaternion worldRotation = Rotation();
    Vector3 worldScale = LossyScale();

    DetachFromParent();
    _parent = parent;
    if (parent) {
        parent->_children.push_back(this);
    } else {
        object.GetScene().AddRoot(&object);
    }
    _dirty = false; // so MarkDirty reaches the subtree
    MarkDirty();
    if (worldPositionStays) {
        if (parent) {
            Vector3 parentScale = parent->LossyScale();
            _localPosition = parent->InverseTransformPoint(worldPosition);
            _localRotation = (Quaternion::Inverse(parent->Rotation()) * worldRotation).Normalized();
            // Dividing undoes the new parent's scale: a world scale of 2 under a parent scale of 4
            // becomes 0.5. An axis where the parent scale is 0 gets 0 instead of a division by
            // zero.
            _localScale = {SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                           SafeDivide(worldScale.z, parentScale.z)};
            _eulerHintValid = false;
        } else {
            _localPosition = worldPosition;
            _localRotation = worldRotation;
            _localScale = worldScale;
            _eulerHintValid = false;
        }
        _dirty = false;
        MarkDirty();
    }
    // Runs last, once the new links and pose are in place.
    object.RefreshActive();
}

Transform* Transform::Child(int index) const {
    Ensure(index >= 0 && index < ChildCount(), "Transform::Child(): index out of range");
    return _children[static_cast<std::size_t>(index)];
}

int Transform::SiblingIndex() const {
    if (_parent) {
        auto it = std::find(_parent->_children.begin(), _parent->_children.end(), this);
        return static_cast<int>(it - _parent->_children.begin());
    }
    const auto& roots = GetGameObject().GetScene()._roots;
    auto it = std::find(roots.begin(), roots.end(), &GetGameObject());
    return static_cast<int>(it - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto move = [&](auto& list, auto* item) {
        auto it = std::find(list.begin(), list.end(), item);
        // The item is removed before clamping, so the index counts positions among the others:
        // moving A to 1 in [A, B, C] leaves [B, C] and gives [B, A, C].
        list.erase(it);
        int clamped = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + clamped, item);
    };
    if (_parent) {
        move(_parent->_children, this);
    } else {
        move(GetGameObject().GetScene()._roots, &GetGameObject());
    }
}

void Transform::SetAsLastSibling() {
    // Any index past the end is clamped to it, so a huge one means last.
    SetSiblingIndex(1 << 30);
}

// Takes one name per round: "Body/Head" looks for Body among the children, then Head among Body's.
// The first child with a matching name wins, and a later sibling of the same name is not tried if
// the rest of the path fails. An empty path returns this transform, a missing name null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty() && t) {
        std::size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : t->_children)
            if (child->GetGameObject().Name() == name) {
                next = child;
                break;
            }
        t = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(t);
}

} // namespace Engine
