#pragma once
// The Bullet side of the physics layer, shared by the physics sources and never included by a public
// header. The world keeps one proxy per collider, body and joint that takes part:
// - a solid collider on a body is part of the body's shape, posed in its centre-of-mass frame (the
//   body's only collider is its whole shape; several make a compound);
// - a collider with no body, and every trigger, is a collision object of its own that follows its
//   transform (a trigger rides along with its body's transform, outside the compound);
// - joints become constraints once both bodies take part.
// Bullet state changes that need the hierarchy (which body owns a collider, centres of mass, shapes)
// are made lazily by Sync(), which every step, query and force runs first.
#include "platform/math/Matrix4x4.h"
#include "platform/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <compare>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

class Joint;
class PhysicsWorld;
class Rigidbody;
class Transform;

namespace PhysicsDetail {

inline btVector3 ToBullet(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBullet(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vector3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quaternion FromBullet(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

// Broadphase groups. Masks keep pairs that can never matter (static with static, kinematic with
// static or kinematic, static triggers with static colliders) out of the pair cache.
enum Group : int {
    kGroupDynamic = 1,
    kGroupStatic = 2,
    kGroupKinematic = 4,
    kGroupTriggerStatic = 16,
    kGroupTriggerBody = 32,
};
int MaskOf(int group);

// btCollisionObject::getUserIndex() tells what its user pointer is.
enum UserKind : int { kUserCollider = 1, kUserBody = 2 };

struct BodyProxy;
struct JointProxy;

struct ColliderProxy {
    Collider* collider = nullptr;
    const Transform* transform = nullptr; // the collider's, for the sync loop
    // Solid: the body it is part of. Trigger: the body it rides on. Null: static.
    BodyProxy* body = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;      // static colliders and triggers
    ColliderShape built;                            // what `shape` was made from
    Matrix4x4 snapshot;                             // its transform's matrix when last synced
    btTransform local = btTransform::getIdentity(); // in the body's centre-of-mass frame (solid on a body)
    bool placed = false;
    bool dirty = true;              // centre or size changed
    std::size_t slot = 0;           // in WorldState::colliders
    std::size_t standaloneSlot = 0; // in WorldState::standalone, while it is there
};

// Kinematic bodies read their target from here when a step begins, which gives them the velocity of
// their transform's motion; dynamic bodies are read back directly, so writes are dropped.
struct MotionState final : btMotionState {
    btTransform target = btTransform::getIdentity();
    void getWorldTransform(btTransform& t) const override { t = target; }
    void setWorldTransform(const btTransform&) override {}
};

// A body of one collider collides through a plain convex shape: the collider's own when the centre
// of mass is at its centre, else `offset`, a copy placed off the body's origin. Bullet's compound
// pair algorithms allocate whenever a pair forms, so only bodies of several colliders use `compound`.
struct BodyProxy {
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr; // the body's, for the sync loop
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionShape> offset;
    MotionState motion;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderProxy*> colliders; // solid colliders in the compound
    std::vector<ColliderProxy*> triggers;  // triggers riding on this body
    std::vector<JointProxy*> joints;       // built joints with this body at either end
    Matrix4x4 snapshot;                    // the transform's matrix when last synced or written
    Vector3 scale = Vector3::One();
    Vector3 centerOfMass; // local, in use
    Vector3 inertia;
    int depth = 0;               // in the hierarchy: bodies write back parents first
    std::uint64_t order = 0;     // when it joined: bodies of one depth keep this order
    std::size_t slot = 0;        // in WorldState::bodies
    bool partsElsewhere = false; // some collider sits on another object than the body
    bool inWorld = false;
    bool kinematicInWorld = false;
    bool dirty = true; // shape, mass, centre of mass or kind changed
};

struct JointBuild {
    btRigidBody* bodyA = nullptr;
    btRigidBody* bodyB = nullptr; // Bullet's fixed body when tied to the world
    // Joint frames in each body's centre-of-mass frame (frameB in world space for the fixed body):
    // x is the joint's axis, z its secondary axis.
    btTransform frameA = btTransform::getIdentity();
    btTransform frameB = btTransform::getIdentity();
    std::unique_ptr<btTypedConstraint> constraint;
};

struct JointProxy {
    Joint* joint = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    BodyProxy* bodyA = nullptr;
    BodyProxy* bodyB = nullptr;
    bool dirty = true;
    std::size_t slot = 0; // in WorldState::joints
};

struct TriggerPair {
    ColliderProxy* a = nullptr;
    ColliderProxy* b = nullptr;
    auto operator<=>(const TriggerPair&) const = default;
};

// Drops broadphase pairs of groups that never meet, and pairs within one body (its triggers and its
// compound).
struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

struct WorldState {
    explicit WorldState(PhysicsWorld& owner);
    ~WorldState();

    // Registration (see PhysicsWorld's friends).
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddBody(Rigidbody& rigidbody);
    void RemoveBody(Rigidbody& rigidbody);
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);

    // Sync with the transforms: skipped when no transform changed since the last one and nothing
    // joined, left or changed in the world (`pending`), so a frame's second query costs nothing.
    void Sync();
    void SyncBody(BodyProxy& body);
    // Re-sorts the bodies when some joined or left out of order, or parenting changed their depth
    // (no allocation).
    void SortByDepth();
    void WriteBack();
    // The nearest body taking part on the collider's object or an ancestor.
    BodyProxy* FindBody(const Collider& collider) const;

    // Which collider a collision object (and, for a compound, child index) stands for.
    static ColliderProxy* ColliderOf(const btCollisionObject* object, int childIndex);
    // Pairs that began touching in the last step.
    void DetectTriggers(std::vector<TriggerPair>& entered);
    void ForgetPairs(const ColliderProxy& collider);
    void ColliderChanged(ColliderProxy& collider);
    void JointChanged(JointProxy& joint);
    void SetGravity(Vector3 gravity);

    PhysicsWorld& owner;
    PairFilter filter;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;

    // By depth, parents first, once SortByDepth() ran: bodies join at the end and leave by swapping
    // with the last one, so a crowd joins and leaves in linear time.
    std::vector<std::unique_ptr<BodyProxy>> bodies;
    bool bodiesUnsorted = false;
    std::uint64_t nextBodyOrder = 0;
    std::vector<std::unique_ptr<ColliderProxy>> colliders;
    // Proxies of colliders that left, kept with their shapes: hit zones are switched off and on
    // all the time, and a collider of the same shape takes one over without building anything.
    std::vector<std::unique_ptr<ColliderProxy>> spareColliders;
    std::vector<ColliderProxy*> standalone; // placed with a collision object of their own
    std::vector<ColliderProxy*> unplaced;   // waiting for Sync() to find their body
    std::vector<std::unique_ptr<JointProxy>> joints;
    std::vector<std::unique_ptr<JointProxy>> spareJoints; // of joints that left, for the next ones
    bool jointsDirty = false;
    bool pending = true;             // something joined, left or changed since the last Sync()
    std::uint64_t syncedChanges = 0; // Transform::ChangeCount() when the last Sync() began

    std::vector<TriggerPair> touching; // sorted
    std::vector<TriggerPair> pairScratch;
    std::vector<TriggerPair> enteredScratch;
    std::vector<Collider*> colliderScratch;

private:
    void PlaceUnplaced();
    void Place(ColliderProxy& collider);
    // Moves the body to its transform's pose (`matrix`).
    void Follow(BodyProxy& body, const Matrix4x4& matrix);
    // Gives the body `shape` to collide with, dropping pairs made for the one before when it changed.
    void SetBodyShape(BodyProxy& body, btCollisionShape* shape, const void* previous, int previousType);
    void Unplace(ColliderProxy& collider);
    void Rebuild(BodyProxy& body);
    void SyncStandalone(ColliderProxy& collider);
    // Remakes the shape when the collider's scaled shape changed; true when it did.
    bool RefreshShape(ColliderProxy& collider);
    void BuildJoint(JointProxy& joint);
    void DropJoint(JointProxy& joint);
    void DropJointsOf(BodyProxy& body);
    void UpdateJointEnabled(JointProxy& joint);
};

// Smallest size a shape is made with, so a collider shrunk to nothing stays a valid shape.
inline constexpr float kSmallestSize = 1e-4f;

inline bool SameMatrix(const Matrix4x4& a, const Matrix4x4& b) {
    return std::memcmp(a.m, b.m, sizeof a.m) == 0;
}

// Equal poses within float noise.
inline bool Close(const btTransform& a, const btTransform& b) {
    constexpr float kTolerance = 1e-10f;
    if ((a.getOrigin() - b.getOrigin()).length2() > kTolerance) return false;
    for (int i = 0; i < 3; ++i)
        if ((a.getBasis()[i] - b.getBasis()[i]).length2() > kTolerance) return false;
    return true;
}

template <class T>
void EraseOne(std::vector<T*>& list, const T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

// Takes the item at `slot` out of a list of proxies that know their slot, moving the last one
// into its place: constant time, order not kept.
template <class T>
std::unique_ptr<T> TakeSlot(std::vector<std::unique_ptr<T>>& list, std::size_t slot) {
    std::unique_ptr<T> taken = std::move(list[slot]);
    if (slot + 1 != list.size()) {
        list[slot] = std::move(list.back());
        list[slot]->slot = slot;
    }
    list.pop_back();
    return taken;
}

// Pose of a collider's shape in the world: its transform's rotation at its world centre.
btTransform ColliderPose(const Collider& collider);
// The body's centre-of-mass frame in the world.
btTransform CenterOfMassFrame(const BodyProxy& body);
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape);
// The shape posed at `local` (its centre and axes in the body's frame), as one convex shape.
std::unique_ptr<btCollisionShape> MakeOffsetShape(const ColliderShape& shape, const btTransform& local);
float Volume(const ColliderShape& shape);
// Rotation whose x is `axis` and whose z is `secondary` made perpendicular to it.
Quaternion JointBasis(Vector3 axis, Vector3 secondary);

} // namespace PhysicsDetail
} // namespace Engine
