/*
 * Keeps the settings shared by the joints and passes enabling, disabling and changes to the
 * physics world. A change of body, anchor or axis also drops the captured rest pose, while other
 * changes keep it, so limits are still measured from the same pose.
 */
#include "platform/physics/Joint.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/ReferenceMap.h"

#include <cmath>

namespace Engine {

Joint::Joint() {
    SetReceivesFrameCalls(false);
}

// The rest pose travels too: a copy of a live rag-doll keeps the same joint frames.
Joint::Joint(const Joint& other)
    : Component(other), _connectedBody(other._connectedBody), _anchor(other._anchor), _axis(other._axis),
      _enableCollision(other._enableCollision), _hasRest(other._hasRest),
      _restPositionA(other._restPositionA), _restRotationA(other._restRotationA),
      _restPositionB(other._restPositionB), _restRotationB(other._restRotationB) {}

Joint::~Joint() {
    if (_world) _world->RemoveJoint(*this);
}

void Joint::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::TryCurrent()) world->AddJoint(*this);
}

void Joint::OnDisable() {
    if (_world) _world->RemoveJoint(*this);
}

void Joint::RemapReferences(const ReferenceMap& map) {
    map.Remap(_connectedBody);
}

void Joint::SetConnectedBody(Rigidbody* body) {
    if (_connectedBody == body) return;
    _connectedBody = body;
    // The old rest pose describes another pair of bodies. It is dropped before SettingsChanged()
    // so that the world never sees the new body with the old frames.
    _hasRest = false;
    SettingsChanged();
}

void Joint::SetAnchor(Vector3 local) {
    _anchor = local;
    // There is no equality check here, so setting the same anchor again also discards the rest
    // pose.
    _hasRest = false;
    SettingsChanged();
}

void Joint::SetAxis(Vector3 local) {
    _axis = local;
    _hasRest = false;
    SettingsChanged();
}

void Joint::SetEnableCollision(bool enable) {
    if (_enableCollision == enable) return;
    _enableCollision = enable;
    SettingsChanged();
}

Vector3 Joint::SecondaryAxis() const {
    // Any axis not along the main one will do.
    Vector3 a = _axis.Normalized();
    // Up serves until the axis is within about 26 degrees of vertical, where the two would be
    // nearly parallel; then Forward takes over.
    return std::fabs(a.y) < 0.9f ? Vector3::Up() : Vector3::Forward();
}

void Joint::SettingsChanged() {
    if (_world) _world->JointChanged(*this);
}

} // namespace Engine
