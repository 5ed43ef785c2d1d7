/*
 * Drives the Bullet world held in WorldState and passes the components' joins, leaves and changes
 * on to it. A step goes from the transforms into Bullet, through one simulation step, back to the
 * transforms, and then to the trigger handlers, which therefore see the poses after the step.
 * Settings changed between steps mostly just mark proxies, and the next sync applies them.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsInternals.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <cstdlib>

namespace Engine {
namespace {

// Shared by every world in the process and never reset, so a caller measuring one stretch of work
// compares two readings.
std::uint64_t gLibraryAllocations = 0;

void* CountedAlloc(std::size_t size) {
    ++gLibraryAllocations;
    return std::malloc(size);
}

void CountedFree(void* block) {
    std::free(block);
}

// Bullet's default allocator is malloc and free too, so blocks from before this was installed are
// freed correctly.
void InstallAllocationCounter() {
    // The static local makes the install happen once, however many worlds are created; the comma
    // expression only supplies a value to initialise it with.
    static const bool installed = (btAlignedAllocSetCustom(&CountedAlloc, &CountedFree), true);
    (void)installed;
}

void SendTriggerEnter(GameObject& object, Collider& other) {
    // Checked again for each delivery, since an earlier handler in the same step may have
    // destroyed or deactivated this object.
    if (object.IsDestroyPending() || !object.ActiveInHierarchy()) return;
    // By index: a handler may add components. Disabled components hear it too, so one can switch
    // itself on in response.
    const auto& components = object.Components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!c->IsDestroyPending()) c->OnTriggerEnter(other);
    }
}

// The collider's object hears it, and its body's object when that is another one.
void NotifyTriggerEnter(Collider& self, Collider& other) {
    GameObject& object = self.GetGameObject();
    Rigidbody* body = self.AttachedRigidbody();
    SendTriggerEnter(object, other);
    if (body && &body->GetGameObject() != &object) SendTriggerEnter(body->GetGameObject(), other);
}

} // namespace

Transform* RaycastHit::GetTransform() const {
    if (rigidbody) return &rigidbody->GetTransform();
    return collider ? &collider->GetTransform() : nullptr;
}

PhysicsWorld::PhysicsWorld() {
    // Comes before the state is made, so that the Bullet objects created with it are counted too.
    InstallAllocationCounter();
    _state = std::make_unique<PhysicsDetail::WorldState>(*this);
}

std::uint64_t PhysicsWorld::LibraryAllocationCount() {
    return gLibraryAllocations;
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(Vector3 gravity) {
    _gravity = gravity;
    _state->SetGravity(gravity);
}

void PhysicsWorld::FixedStep(float step) {
    if (_autoSimulation) Simulate(step);
}

void PhysicsWorld::Simulate(float step) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(step > 0.0f)) return;
    PhysicsDetail::WorldState& state = *_state;
    state.Sync();
    state.SortByDepth();
    // No sub-steps: exactly one step of `step` seconds.
    state.world->stepSimulation(step, 0, step);
    ++_stepCount;
    state.WriteBack();

    // Has to follow the step, which is what refreshes the contact manifolds it reads.
    state.DetectTriggers(state.enteredScratch);
    if (state.enteredScratch.empty()) return;
    // Handlers may switch colliders off (freeing their proxies) or step again: work on a copy.
    std::vector<std::pair<Collider*, Collider*>> calls;
    calls.reserve(state.enteredScratch.size());
    for (const PhysicsDetail::TriggerPair& pair : state.enteredScratch)
        calls.emplace_back(pair.a->collider, pair.b->collider);
    // Each side hears of the other. With a collider on a child object of a body, one pair can
    // reach up to four objects: both colliders' own and both bodies'.
    for (auto [a, b] : calls) {
        NotifyTriggerEnter(*a, *b);
        NotifyTriggerEnter(*b, *a);
    }
}

void PhysicsWorld::SyncTransforms() {
    _state->Sync();
}

Vector3 PhysicsWorld::ClosestPoint(Vector3 point, const Collider& collider) {
    return collider.ClosestPoint(point);
}

int PhysicsWorld::BodyCount() const {
    return static_cast<int>(_state->bodies.size());
}

int PhysicsWorld::ColliderCount() const {
    return static_cast<int>(_state->colliders.size());
}

int PhysicsWorld::JointCount() const {
    int count = 0;
    // The comparison adds 1 or 0, so three joints of which one has no constraint count as 2.
    for (const auto& j : _state->joints) count += j->constraint != nullptr;
    return count;
}

void PhysicsWorld::AddCollider(Collider& collider) {
    _state->AddCollider(collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    _state->RemoveCollider(collider);
}

void PhysicsWorld::ColliderChanged(Collider& collider) {
    // The collider must have a proxy, that is, be in this world; there is no null check here.
    _state->ColliderChanged(*collider._proxy);
}

Rigidbody* PhysicsWorld::AttachedBody(const Collider& collider) const {
    const PhysicsDetail::ColliderProxy* proxy = collider._proxy;
    // A placed collider has its body on record. One not placed yet is looked up instead, so the
    // answer doesn't have to wait for a sync.
    const PhysicsDetail::BodyProxy* body = proxy->placed ? proxy->body : _state->FindBody(collider);
    return body ? body->rigidbody : nullptr;
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    _state->AddBody(body);
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    _state->RemoveBody(body);
}

void PhysicsWorld::BodyChanged(Rigidbody& body) {
    // Nothing reaches Bullet here. The body's flag says what is out of date and the world's flag
    // that there is work waiting, so several changes in a row can share one update.
    body._proxy->dirty = true;
    _state->pending = true;
}

void PhysicsWorld::SyncBody(PhysicsDetail::BodyProxy& body) {
    _state->SyncBody(body);
}

void PhysicsWorld::AddJoint(Joint& joint) {
    _state->AddJoint(joint);
}

void PhysicsWorld::RemoveJoint(Joint& joint) {
    _state->RemoveJoint(joint);
}

void PhysicsWorld::JointChanged(Joint& joint) {
    _state->JointChanged(*joint._proxy);
}

} // namespace Engine
