// Trigger contacts, read from the step's contact manifolds: a pair counts while it has a point at or
// inside touching distance, and enters when it was not counted the step before.
#include "platform/physics/PhysicsInternals.h"

#include <iterator>

namespace Engine::PhysicsDetail {

// A body's colliders can share one Bullet object, so the contact's child index picks among them,
// while an object tagged kUserCollider carries its proxy directly. Any other tag gives null.
ColliderProxy* WorldState::ColliderOf(const btCollisionObject* object, int childIndex) {
    if (object->getUserIndex() == kUserCollider) return static_cast<ColliderProxy*>(object->getUserPointer());
    if (object->getUserIndex() != kUserBody) return nullptr;
    const auto* body = static_cast<const BodyProxy*>(object->getUserPointer());
    // Without the compound as its shape the body has no children to index, so its first collider
    // answers.
    if (object->getCollisionShape() != body->compound.get())
        return body->colliders.empty() ? nullptr : body->colliders.front();
    const btCompoundShape& compound = *body->compound;
    if (childIndex < 0 || childIndex >= compound.getNumChildShapes()) {
        // An index out of range is still clear when there is one child; with several, null is
        // returned rather than a wrong collider.
        if (compound.getNumChildShapes() != 1) return nullptr;
        childIndex = 0;
    }
    return static_cast<ColliderProxy*>(compound.getChildShape(childIndex)->getUserPointer());
}

void WorldState::DetectTriggers(std::vector<TriggerPair>& entered) {
    entered.clear();
    pairScratch.clear();
    for (int i = 0, n = dispatcher->getNumManifolds(); i < n; ++i) {
        const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = manifold->getBody0();
        const btCollisionObject* o1 = manifold->getBody1();
        bool trigger0 = o0->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE;
        bool trigger1 = o1->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (!trigger0 && !trigger1) continue;
        for (int k = 0, m = manifold->getNumContacts(); k < m; ++k) {
            const btManifoldPoint& point = manifold->getContactPoint(k);
            if (point.getDistance() > 0.0f) continue;
            ColliderProxy* a = ColliderOf(o0, point.m_index0);
            ColliderProxy* b = ColliderOf(o1, point.m_index1);
            // Ordering by address makes A-B and B-A the same pair, so duplicates can be found.
            if (a && b && a != b) pairScratch.push_back(a < b ? TriggerPair{a, b} : TriggerPair{b, a});
            break;
        }
    }
    std::sort(pairScratch.begin(), pairScratch.end());
    pairScratch.erase(std::unique(pairScratch.begin(), pairScratch.end()), pairScratch.end());
    // With C-D touching before and C-D and C-E now, only C-E is entered. Both ranges must be
    // sorted: `touching` is the previous step's sorted list.
    std::set_difference(pairScratch.begin(), pairScratch.end(), touching.begin(), touching.end(),
                        std::back_inserter(entered));
    touching.swap(pairScratch);
}

// Erasing keeps the remaining pairs sorted for the next comparison. A pair forgotten while still
// in contact enters again at the next detection.
void WorldState::ForgetPairs(const ColliderProxy& collider) {
    std::erase_if(touching, [&](const TriggerPair& p) { return p.a == &collider || p.b == &collider; });
}

} // namespace Engine::PhysicsDetail
