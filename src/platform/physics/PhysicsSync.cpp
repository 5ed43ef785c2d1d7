// The world's bookkeeping: which proxy stands for what, and keeping Bullet in step with the transforms.
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsInternals.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Engine::PhysicsDetail {
namespace {

// Lower than Bullet's defaults, closer to a body that has really come to rest.
constexpr float kLinearSleepingThreshold = 0.1f;
constexpr float kAngularSleepingThreshold = 0.1f;
// A kinematic body that jumps farther than this between two steps was placed, not moved: the jump
// gives it no velocity to hit things with.
constexpr float kTeleportDistance = 1.0f;

int Depth(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.Parent(); p; p = p->Parent()) ++depth;
    return depth;
}

// Drag and the angular speed limit, applied before Bullet integrates each step.
void BeforeStep(btDynamicsWorld* world, btScalar step) {
    auto& state = *static_cast<WorldState*>(world->getWorldUserInfo());
    for (const auto& proxy : state.bodies) {
        if (!proxy->inWorld || proxy->kinematicInWorld || !proxy->body->isActive()) continue;
        const Rigidbody& rb = *proxy->rigidbody;
        btRigidBody& body = *proxy->body;
        btVector3 velocity = body.getLinearVelocity();
        btVector3 spin = body.getAngularVelocity();
        if (rb.Drag() > 0.0f) velocity /= 1.0f + step * rb.Drag();
        if (rb.AngularDrag() > 0.0f) spin /= 1.0f + step * rb.AngularDrag();
        float limit = rb.MaxAngularVelocity();
        if (spin.length2() > limit * limit) spin *= limit / spin.length();
        body.setLinearVelocity(velocity);
        body.setAngularVelocity(spin);
    }
}

} // namespace

WorldState::WorldState(PhysicsWorld& owner_) : owner(owner_) {
    configuration = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(configuration.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    // Many objects move between two steps (synced from their transforms): find their new pairs once,
    // in the step, rather than on every move.
    broadphase->m_deferedcollide = true;
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                      configuration.get());
    world->getPairCache()->setOverlapFilterCallback(&filter);
    // Sync() updates the boxes of what it moves; Bullet only needs to update moving bodies.
    world->setForceUpdateAllAabbs(false);
    world->setInternalTickCallback(&BeforeStep, this, true);
    world->setGravity(ToBullet(owner.Gravity()));
}

WorldState::~WorldState() {
    // Components outliving the world forget it; Bullet objects leave the world before it goes.
    for (auto& j : joints) {
        if (j->constraint) world->removeConstraint(j->constraint.get());
        j->joint->_proxy = nullptr;
        j->joint->_world = nullptr;
    }
    for (auto& c : colliders) {
        if (c->object) world->removeCollisionObject(c->object.get());
        c->collider->_proxy = nullptr;
        c->collider->_world = nullptr;
    }
    for (auto& b : bodies) {
        if (b->inWorld) world->removeRigidBody(b->body.get());
        b->rigidbody->_proxy = nullptr;
        b->rigidbody->_world = nullptr;
    }
    joints.clear();
    colliders.clear();
    bodies.clear();
}

// ---- colliders

void WorldState::AddCollider(Collider& collider) {
    pending = true;
    std::unique_ptr<ColliderProxy> proxy;
    if (spareColliders.empty()) {
        proxy = std::make_unique<ColliderProxy>();
    } else {
        proxy = std::move(spareColliders.back());
        spareColliders.pop_back();
        // Left unplaced; only the shape (and what it was built from) carries over.
        proxy->local = btTransform::getIdentity();
        proxy->dirty = true;
    }
    proxy->collider = &collider;
    proxy->transform = &collider.GetTransform();
    collider._proxy = proxy.get();
    collider._world = &owner;
    unplaced.push_back(proxy.get());
    proxy->slot = colliders.size();
    colliders.push_back(std::move(proxy));
}

// Never walks the hierarchy: it also runs while a scene is torn down.
void WorldState::RemoveCollider(Collider& collider) {
    pending = true;
    ColliderProxy* proxy = collider._proxy;
    Unplace(*proxy);
    // Unplaced ones are few (they wait for the next Sync), and the newest are at the end.
    if (auto it = std::find(unplaced.rbegin(), unplaced.rend(), proxy); it != unplaced.rend())
        unplaced.erase(std::next(it).base());
    collider._proxy = nullptr;
    collider._world = nullptr;
    // Unplaced, its shape is no longer part of anything in Bullet.
    std::unique_ptr<ColliderProxy> spare = TakeSlot(colliders, proxy->slot);
    spare->collider = nullptr;
    spare->transform = nullptr;
    spareColliders.push_back(std::move(spare));
}

void WorldState::ColliderChanged(ColliderProxy& proxy) {
    pending = true;
    proxy.dirty = true;
    if (proxy.placed && !proxy.object && proxy.body) proxy.body->dirty = true;
}

BodyProxy* WorldState::FindBody(const Collider& collider) const {
    for (const GameObject* o = &collider.GetGameObject(); o; o = o->ParentObject()) {
        const Rigidbody* rb = o->GetComponent<Rigidbody>();
        if (rb && rb->_proxy && rb->_world == &owner) return rb->_proxy;
    }
    return nullptr;
}

bool WorldState::RefreshShape(ColliderProxy& proxy) {
    ColliderShape shape = proxy.collider->WorldShape();
    if (proxy.shape && shape == proxy.built) return false;
    std::unique_ptr<btCollisionShape> fresh = MakeShape(shape);
    fresh->setUserPointer(&proxy);
    if (proxy.object) {
        proxy.object->setCollisionShape(fresh.get());
        // Cached pair algorithms were made for the old shape.
        if (btBroadphaseProxy* handle = proxy.object->getBroadphaseHandle())
            broadphase->getOverlappingPairCache()->cleanProxyFromPairs(handle, dispatcher.get());
    }
    proxy.shape = std::move(fresh);
    proxy.built = shape;
    return true;
}

void WorldState::PlaceUnplaced() {
    if (unplaced.empty()) return;
    for (ColliderProxy* proxy : unplaced) Place(*proxy);
    unplaced.clear();
}

void WorldState::Place(ColliderProxy& proxy) {
    Collider& collider = *proxy.collider;
    proxy.body = FindBody(collider);
    RefreshShape(proxy);
    proxy.placed = true;
    if (proxy.body && !collider.IsTrigger()) {
        proxy.body->colliders.push_back(&proxy);
        proxy.body->dirty = true;
        return;
    }
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(proxy.shape.get());
    object->setUserIndex(kUserCollider);
    object->setUserPointer(&proxy);
    object->setWorldTransform(ColliderPose(collider));
    int group = kGroupStatic;
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (collider.IsTrigger()) {
        group = proxy.body ? kGroupTriggerBody : kGroupTriggerStatic;
        flags = btCollisionObject::CF_NO_CONTACT_RESPONSE |
                (proxy.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT);
        if (proxy.body) proxy.body->triggers.push_back(&proxy);
    }
    object->setCollisionFlags(flags);
    world->addCollisionObject(object.get(), group, MaskOf(group));
    // Static objects sleep, so pairs of them with sleeping bodies are skipped; a trigger riding a
    // body stays awake to meet static colliders.
    object->forceActivationState(proxy.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    proxy.object = std::move(object);
    proxy.snapshot = collider.GetTransform().LocalToWorldMatrix();
    proxy.dirty = false;
    proxy.standaloneSlot = standalone.size();
    standalone.push_back(&proxy);
}

void WorldState::Unplace(ColliderProxy& proxy) {
    if (!proxy.placed) return;
    if (proxy.object) {
        world->removeCollisionObject(proxy.object.get());
        proxy.object.reset();
        ColliderProxy* last = standalone.back();
        standalone[proxy.standaloneSlot] = last;
        last->standaloneSlot = proxy.standaloneSlot;
        standalone.pop_back();
        if (proxy.body) EraseOne(proxy.body->triggers, &proxy);
    } else if (proxy.body) {
        BodyProxy& body = *proxy.body;
        // The body may collide through this collider's shape: never leave it holding a dying shape.
        const btCollisionShape* current = body.body->getCollisionShape();
        SetBodyShape(body, body.compound.get(), current, current->getShapeType());
        body.offset.reset();
        body.compound->removeChildShape(proxy.shape.get());
        EraseOne(body.colliders, &proxy);
        body.dirty = true;
    }
    proxy.body = nullptr;
    proxy.placed = false;
    ForgetPairs(proxy);
}

void WorldState::SyncStandalone(ColliderProxy& proxy) {
    const Matrix4x4& matrix = proxy.transform->LocalToWorldMatrix();
    if (!proxy.dirty && SameMatrix(matrix, proxy.snapshot)) return;
    RefreshShape(proxy);
    proxy.object->setWorldTransform(ColliderPose(*proxy.collider));
    world->updateSingleAabb(proxy.object.get());
    proxy.snapshot = matrix;
    proxy.dirty = false;
}

// ---- bodies

void WorldState::AddBody(Rigidbody& rigidbody) {
    pending = true;
    auto proxy = std::make_unique<BodyProxy>();
    proxy->rigidbody = &rigidbody;
    proxy->transform = &rigidbody.GetTransform();
    proxy->compound = std::make_unique<btCompoundShape>(false);
    btRigidBody::btRigidBodyConstructionInfo info(rigidbody.Mass(), &proxy->motion, proxy->compound.get(),
                                                  btVector3(1, 1, 1));
    info.m_linearSleepingThreshold = kLinearSleepingThreshold;
    info.m_angularSleepingThreshold = kAngularSleepingThreshold;
    proxy->body = std::make_unique<btRigidBody>(info);
    proxy->body->setUserIndex(kUserBody);
    proxy->body->setUserPointer(proxy.get());
    proxy->depth = Depth(rigidbody.GetTransform());
    proxy->order = nextBodyOrder++;
    rigidbody._proxy = proxy.get();
    rigidbody._world = &owner;
    if (!bodies.empty() && bodies.back()->depth > proxy->depth) bodiesUnsorted = true;
    proxy->slot = bodies.size();
    bodies.push_back(std::move(proxy));

    // Colliders below that belonged to an outer body, or to none, move over when Sync() runs.
    colliderScratch.clear();
    rigidbody.GetGameObject().GetComponentsInChildren(colliderScratch);
    for (Collider* collider : colliderScratch) {
        ColliderProxy* c = collider->_proxy;
        if (!c || collider->_world != &owner || !c->placed || FindBody(*collider) == c->body) continue;
        Unplace(*c);
        unplaced.push_back(c);
    }
    jointsDirty = true;
}

// Never walks the hierarchy: it also runs while a scene is torn down.
void WorldState::RemoveBody(Rigidbody& rigidbody) {
    pending = true;
    BodyProxy* proxy = rigidbody._proxy;
    DropJointsOf(*proxy);
    if (proxy->inWorld) world->removeRigidBody(proxy->body.get());
    // Its colliders wait for Sync() to find their next body.
    for (std::vector<ColliderProxy*>* list : {&proxy->colliders, &proxy->triggers}) {
        while (!list->empty()) {
            ColliderProxy* c = list->back();
            Unplace(*c);
            unplaced.push_back(c);
        }
    }
    rigidbody._proxy = nullptr;
    rigidbody._world = nullptr;
    if (proxy->slot + 1 != bodies.size()) bodiesUnsorted = true;
    TakeSlot(bodies, proxy->slot);
}

void WorldState::SetGravity(Vector3 gravity) {
    world->setGravity(ToBullet(gravity));
    // Bullet skips sleeping bodies; they would wake up with the old gravity.
    for (const auto& b : bodies)
        if (b->inWorld && !b->kinematicInWorld && b->rigidbody->UseGravity())
            b->body->setGravity(ToBullet(gravity));
}

void WorldState::Rebuild(BodyProxy& proxy) {
    Rigidbody& rb = *proxy.rigidbody;
    const Transform& t = rb.GetTransform();
    proxy.scale = t.LossyScale();
    btRigidBody& body = *proxy.body;
    btCompoundShape& compound = *proxy.compound;
    // Shapes may be remade below: hold the (empty) compound meanwhile.
    const void* previous = body.getCollisionShape();
    int previousType = body.getCollisionShape()->getShapeType();
    body.setCollisionShape(&compound);
    proxy.offset.reset();
    while (compound.getNumChildShapes() > 0)
        compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);

    float totalVolume = 0.0f;
    Vector3 weighted;
    proxy.partsElsewhere = false;
    for (ColliderProxy* c : proxy.colliders) {
        proxy.partsElsewhere |= c->transform != proxy.transform;
        RefreshShape(*c);
        float volume = Volume(c->built);
        totalVolume += volume;
        weighted += c->collider->WorldCenter() * volume;
        c->snapshot = c->collider->GetTransform().LocalToWorldMatrix();
        c->dirty = false;
    }
    if (rb._centerOfMassSet) {
        proxy.centerOfMass = rb._centerOfMass;
    } else if (totalVolume > 0.0f) {
        proxy.centerOfMass = t.InverseTransformPoint(weighted / totalVolume);
    } else {
        proxy.centerOfMass = Vector3::Zero();
    }

    btTransform frame = CenterOfMassFrame(proxy);
    btTransform toLocal = frame.inverse();
    float mass = rb._mass;
    btVector3 inertia(0, 0, 0);
    for (ColliderProxy* c : proxy.colliders) {
        c->local = toLocal * ColliderPose(*c->collider);
        if (proxy.colliders.size() > 1) compound.addChildShape(c->local, c->shape.get());
        // Uniform density: each collider's share of the mass, its own inertia turned into the body's
        // axes, plus the parallel-axis term for its offset. Bullet keeps only the diagonal.
        float share = totalVolume > 0.0f ? mass * Volume(c->built) / totalVolume : 0.0f;
        btVector3 own;
        c->shape->calculateLocalInertia(share, own);
        const btMatrix3x3& r = c->local.getBasis();
        const btVector3& d = c->local.getOrigin();
        for (int k = 0; k < 3; ++k) {
            inertia[k] += r[k][0] * r[k][0] * own[0] + r[k][1] * r[k][1] * own[1] +
                          r[k][2] * r[k][2] * own[2] + share * (d.length2() - d[k] * d[k]);
        }
    }
    if (inertia.length2() <= 0.0f) inertia = btVector3(1, 1, 1) * (mass / 6.0f); // a unit cube's
    proxy.inertia = FromBullet(inertia);

    btCollisionShape* shape = &compound;
    if (proxy.colliders.size() == 1) {
        ColliderProxy& only = *proxy.colliders.front();
        if (Close(only.local, btTransform::getIdentity())) {
            shape = only.shape.get();
        } else {
            proxy.offset = MakeOffsetShape(only.built, only.local);
            proxy.offset->setUserPointer(&only);
            shape = proxy.offset.get();
        }
    }
    SetBodyShape(proxy, shape, previous, previousType);

    bool kinematic = rb._isKinematic;
    bool switched = !proxy.inWorld || proxy.kinematicInWorld != kinematic;
    // Bullet takes a change of kind only through leaving and joining the world again.
    if (proxy.inWorld && switched) {
        world->removeRigidBody(&body);
        proxy.inWorld = false;
    }
    if (kinematic) {
        body.setMassProps(0.0f, btVector3(0, 0, 0));
    } else {
        body.setMassProps(mass, inertia);
    }
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(kinematic ? flags | btCollisionObject::CF_KINEMATIC_OBJECT : flags);
    int bodyFlags = body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
    body.setFlags(rb._useGravity ? bodyFlags : bodyFlags | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(rb._useGravity ? ToBullet(owner.Gravity()) : btVector3(0, 0, 0));
    body.setCenterOfMassTransform(frame);
    proxy.motion.target = frame;
    if (switched) {
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.clearForces();
    }
    if (!proxy.inWorld) {
        int group = kinematic ? kGroupKinematic : kGroupDynamic;
        world->addRigidBody(&body, group, MaskOf(group));
        proxy.inWorld = true;
        proxy.kinematicInWorld = kinematic;
        body.forceActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        body.setDeactivationTime(0.0f);
    } else {
        world->updateSingleAabb(&body);
        body.activate(true);
    }
    proxy.snapshot = t.LocalToWorldMatrix();
    proxy.dirty = false;
    // The centre of mass may have moved: joint frames are made again.
    DropJointsOf(proxy);
}

void WorldState::SetBodyShape(BodyProxy& proxy, btCollisionShape* shape, const void* previous,
                              int previousType) {
    btRigidBody& body = *proxy.body;
    bool changed = previous != shape || previousType != shape->getShapeType();
    body.setCollisionShape(shape);
    if (changed && proxy.inWorld) {
        // Pair algorithms were made for the old shape's kind.
        if (btBroadphaseProxy* handle = body.getBroadphaseHandle())
            broadphase->getOverlappingPairCache()->cleanProxyFromPairs(handle, dispatcher.get());
    }
}

void WorldState::Follow(BodyProxy& proxy, const Matrix4x4& matrix) {
    btTransform frame = CenterOfMassFrame(proxy);
    btRigidBody& body = *proxy.body;
    proxy.motion.target = frame;
    if (proxy.kinematicInWorld) {
        // Bullet derives the kinematic velocity from the last step's pose when the next step begins.
        btVector3 jump = frame.getOrigin() - body.getInterpolationWorldTransform().getOrigin();
        body.setWorldTransform(frame);
        if (jump.length2() > kTeleportDistance * kTeleportDistance)
            body.setInterpolationWorldTransform(frame);
    } else {
        body.setCenterOfMassTransform(frame);
        body.activate(true);
    }
    world->updateSingleAabb(&body);
    proxy.snapshot = matrix;
}

void WorldState::SyncBody(BodyProxy& proxy) {
    PlaceUnplaced();
    if (!proxy.dirty) {
        const Transform& t = *proxy.transform;
        const Matrix4x4& matrix = t.LocalToWorldMatrix();
        if (!SameMatrix(matrix, proxy.snapshot)) {
            if (t.LossyScale() == proxy.scale) {
                Follow(proxy, matrix);
            } else {
                proxy.dirty = true;
            }
        }
        // Colliders on objects below the body may be moved on their own (animated parts).
        if (proxy.partsElsewhere && !proxy.dirty) {
            for (ColliderProxy* c : proxy.colliders) {
                if (c->transform == proxy.transform) continue;
                const Matrix4x4& colliderMatrix = c->transform->LocalToWorldMatrix();
                if (SameMatrix(colliderMatrix, c->snapshot)) continue;
                c->snapshot = colliderMatrix;
                btTransform local = CenterOfMassFrame(proxy).inverse() * ColliderPose(*c->collider);
                if (!(c->collider->WorldShape() == c->built) || !Close(local, c->local)) proxy.dirty = true;
            }
        }
    }
    if (proxy.dirty) Rebuild(proxy);
}

void WorldState::Sync() {
    std::uint64_t changes = Transform::ChangeCount();
    if (!pending && changes == syncedChanges) return;
    pending = false;
    syncedChanges = changes;
    PlaceUnplaced();
    for (const auto& b : bodies) SyncBody(*b);
    for (ColliderProxy* c : standalone) SyncStandalone(*c);
    // Building a joint can rebuild a body, which drops that body's other joints: go round again.
    for (int pass = 0; jointsDirty && pass < 3; ++pass) {
        jointsDirty = false;
        for (const auto& j : joints)
            if (!j->constraint) BuildJoint(*j);
    }
    // Joints still waiting, and whatever the builds changed, get another look next time.
    pending = pending || jointsDirty || !unplaced.empty();
}

void WorldState::SortByDepth() {
    auto before = [](const std::unique_ptr<BodyProxy>& a, const std::unique_ptr<BodyProxy>& b) {
        return a->depth != b->depth ? a->depth < b->depth : a->order < b->order;
    };
    bool sorted = !bodiesUnsorted;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        bodies[i]->depth = Depth(bodies[i]->rigidbody->GetTransform());
        if (i > 0 && before(bodies[i], bodies[i - 1])) sorted = false;
    }
    bodiesUnsorted = false;
    if (sorted) return;
    // In place; the joining order breaks ties, so the result is the same as a stable sort's.
    std::sort(bodies.begin(), bodies.end(), before);
    for (std::size_t i = 0; i < bodies.size(); ++i) bodies[i]->slot = i;
}

void WorldState::WriteBack() {
    // Parents first: writing a parent moves its children's transforms.
    for (const auto& b : bodies) {
        if (!b->inWorld || b->kinematicInWorld || !b->body->isActive()) continue;
        Transform& t = b->rigidbody->GetTransform();
        const btTransform& frame = b->body->getCenterOfMassTransform();
        t.SetRotation(FromBullet(frame.getRotation()));
        t.SetPosition(FromBullet(frame.getOrigin()) - t.TransformVector(b->centerOfMass));
        b->snapshot = t.LocalToWorldMatrix();
    }
}

} // namespace Engine::PhysicsDetail
