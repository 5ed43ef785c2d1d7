#pragma once
// Base of the joints that tie the Rigidbody on this object to a connected body (or, with none, to a
// fixed point in the world), as rag-doll bones are tied. The anchor and axis are in this object's
// local space. The joint's rest pose is the relative pose of the two bodies when the joint is first
// made; limits are measured from it. Connected bodies do not collide with each other unless asked.
#include "platform/math/Quaternion.h"
#include "platform/scene/Component.h"

namespace Engine {

class PhysicsWorld;
class Rigidbody;
namespace PhysicsDetail {
struct JointBuild;
struct JointProxy;
struct WorldState;
} // namespace PhysicsDetail

class Joint : public Component {
public:
    ~Joint() override;

    // Scene fields shared by the kinds, for their Describe.
    static void Describe(FieldList<Joint>& t);

    Rigidbody* ConnectedBody() const { return _connectedBody; }
    void SetConnectedBody(Rigidbody* body);
    Vector3 Anchor() const { return _anchor; }
    void SetAnchor(Vector3 local);
    // Twist axis of a character joint, hinge axis of a hinge joint.
    Vector3 Axis() const { return _axis; }
    void SetAxis(Vector3 local);
    bool EnableCollision() const { return _enableCollision; }
    void SetEnableCollision(bool enable);

    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const ReferenceMap& map) override;

protected:
    Joint();
    Joint(const Joint& other);
    // Completes the joint frame with Axis(): the frame's x is the axis, its z this axis made
    // perpendicular to it.
    virtual Vector3 SecondaryAxis() const;
    // Makes the constraint from the frames in `build` (PhysicsInternals.h).
    virtual void Build(PhysicsDetail::JointBuild& build) const = 0;
    // Derived setters call this after a limit changed.
    void SettingsChanged();

private:
    friend class PhysicsWorld;
    friend struct PhysicsDetail::WorldState;

    Rigidbody* _connectedBody = nullptr;
    Vector3 _anchor;
    Vector3 _axis = Vector3::Right();
    bool _enableCollision = false;
    // Joint frame relative to each body's transform (unscaled), captured when first made.
    bool _hasRest = false;
    Vector3 _restPositionA;
    Quaternion _restRotationA;
    Vector3 _restPositionB;
    Quaternion _restRotationB;
    PhysicsWorld* _world = nullptr;
    PhysicsDetail::JointProxy* _proxy = nullptr;
};

} // namespace Engine
