// Joints become Bullet constraints once both their bodies take part, and are made again whenever a
// body is rebuilt (its centre of mass may have moved).
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsInternals.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Engine::PhysicsDetail {
namespace {

// A pose relative to a body's transform (unscaled), turned into the body's centre-of-mass frame.
btTransform InCenterOfMassFrame(const BodyProxy& body, Vector3 position, Quaternion rotation) {
    const Transform& t = body.rigidbody->GetTransform();
    // TransformPoint() applies scale, so the offset is in the body's axes but at world size,
    // matching the unscaled position passed in. With scale 2 and a local centre of mass (0, 1, 0)
    // the offset is (0, 2, 0), and position (0, 3, 0) becomes (0, 1, 0). Rotation passes through
    // because both frames share the transform's axes.
    Vector3 offset = Quaternion::Inverse(t.Rotation()) * (t.TransformPoint(body.centerOfMass) - t.Position());
    return btTransform(ToBullet(rotation), ToBullet(position - offset));
}

} // namespace

// Only registers the joint. The constraint is left to Sync(), since either body may join later.
void WorldState::AddJoint(Joint& joint) {
    pending = true;
    std::unique_ptr<JointProxy> proxy;
    if (spareJoints.empty()) {
        proxy = std::make_unique<JointProxy>();
    } else {
        proxy = std::move(spareJoints.back());
        spareJoints.pop_back();
        proxy->dirty = true;
    }
    proxy->joint = &joint;
    joint._proxy = proxy.get();
    joint._world = &owner;
    proxy->slot = joints.size();
    joints.push_back(std::move(proxy));
    jointsDirty = true;
}

void WorldState::RemoveJoint(Joint& joint) {
    pending = true;
    JointProxy* proxy = joint._proxy;
    // Must come before the proxy is recycled: the world and both bodies' lists hold raw pointers
    // to what is dropped here.
    DropJoint(*proxy);
    joint._proxy = nullptr;
    joint._world = nullptr;
    // Dropped: no constraint, no bodies.
    std::unique_ptr<JointProxy> spare = TakeSlot(joints, proxy->slot);
    spare->joint = nullptr;
    spareJoints.push_back(std::move(spare));
}

// The proxy stays registered. Its null constraint is what makes Sync() call BuildJoint() again.
void WorldState::JointChanged(JointProxy& joint) {
    pending = true;
    DropJoint(joint);
    jointsDirty = true;
}

void WorldState::DropJoint(JointProxy& joint) {
    // The world keeps a raw pointer to the constraint, so it is taken out before being destroyed.
    // A joint that was never built has null members and passes through unchanged.
    if (joint.constraint) {
        world->removeConstraint(joint.constraint.get());
        joint.constraint.reset();
    }
    if (joint.bodyA) EraseOne(joint.bodyA->joints, &joint);
    if (joint.bodyB) EraseOne(joint.bodyB->joints, &joint);
    joint.bodyA = nullptr;
    joint.bodyB = nullptr;
}

void WorldState::DropJointsOf(BodyProxy& body) {
    // Each drop takes the joint off this list.
    while (!body.joints.empty()) {
        DropJoint(*body.joints.back());
        jointsDirty = true;
    }
}

void WorldState::BuildJoint(JointProxy& proxy) {
    Joint& joint = *proxy.joint;
    Rigidbody* rbA = joint.GetComponent<Rigidbody>();
    // Returning leaves the constraint null, and AddBody() sets jointsDirty, so the joint is tried
    // again when a body joins.
    if (!rbA || !rbA->_proxy || rbA->_world != &owner) return; // waits for its body
    BodyProxy* a = rbA->_proxy;
    BodyProxy* b = nullptr;
    if (Rigidbody* rbB = joint._connectedBody) {
        // A connected body that isn't taking part makes the joint wait; only a null one ties it to
        // the world.
        if (!rbB->_proxy || rbB->_world != &owner || rbB == rbA) return;
        b = rbB->_proxy;
    }
    // Rebuild first: it sets the centre of mass the frames below depend on, and it ends by
    // dropping the body's joints, which would include this one if it were already attached.
    if (a->dirty) Rebuild(*a);
    if (b && b->dirty) Rebuild(*b);

    const Transform& ta = rbA->GetTransform();
    // The rest pose is captured at the first build and reused afterwards, so a joint remade while
    // bent keeps its original zero angle.
    if (!joint._hasRest) {
        Vector3 anchor = ta.TransformPoint(joint._anchor);
        Quaternion basis = JointBasis(joint._axis, joint.SecondaryAxis());
        Quaternion worldRotation = ta.Rotation() * basis;
        joint._restPositionA = Quaternion::Inverse(ta.Rotation()) * (anchor - ta.Position());
        joint._restRotationA = basis;
        if (b) {
            const Transform& tb = b->rigidbody->GetTransform();
            joint._restPositionB = Quaternion::Inverse(tb.Rotation()) * (anchor - tb.Position());
            // Chosen so that B's rotation times this gives worldRotation: both joint frames
            // coincide at the moment of capture.
            joint._restRotationB = Quaternion::Inverse(tb.Rotation()) * worldRotation;
        } else {
            joint._restPositionB = anchor;
            joint._restRotationB = worldRotation;
        }
        joint._hasRest = true;
    }

    JointBuild build;
    build.bodyA = a->body.get();
    build.frameA = InCenterOfMassFrame(*a, joint._restPositionA, joint._restRotationA);
    if (b) {
        build.bodyB = b->body.get();
        build.frameB = InCenterOfMassFrame(*b, joint._restPositionB, joint._restRotationB);
    } else {
        build.bodyB = &btTypedConstraint::getFixedBody();
        build.frameB = btTransform(ToBullet(joint._restRotationB), ToBullet(joint._restPositionB));
    }
    joint.Build(build);
    // Bullet's second argument disables collision between the linked bodies, hence the negation.
    world->addConstraint(build.constraint.get(), !joint._enableCollision);
    proxy.constraint = std::move(build.constraint);
    proxy.bodyA = a;
    proxy.bodyB = b;
    // Listed on both bodies, so rebuilding or removing either one drops the constraint.
    a->joints.push_back(&proxy);
    if (b) b->joints.push_back(&proxy);
    UpdateJointEnabled(proxy);
}

void WorldState::UpdateJointEnabled(JointProxy& joint) {
    // Between two kinematic bodies there is nothing to solve.
    bool fixedA = joint.bodyA->kinematicInWorld;
    // The world counts as fixed: a kinematic body tied to it is disabled, while a dynamic body
    // joined to a kinematic one stays enabled.
    bool fixedB = !joint.bodyB || joint.bodyB->kinematicInWorld;
    joint.constraint->setEnabled(!(fixedA && fixedB));
}

} // namespace Engine::PhysicsDetail
