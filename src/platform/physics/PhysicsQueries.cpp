// Ray casts: Bullet's broadphase walks the boxes along the ray, and each collider it offers is
// intersected exactly (Bullet's own convex ray test is a few millimetres off on round shapes).
// Layers and triggers are ours to filter: Bullet's group and mask test works both ways.
#include "platform/physics/PhysicsInternals.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

#include <algorithm>

namespace Engine {

using PhysicsDetail::ColliderProxy;
using PhysicsDetail::ToBullet;

namespace {

// Rays longer than this would only lose precision; the game casts 100 units.
constexpr float kLongestRay = 100000.0f;

class RayWalk final : public btBroadphaseRayCallback {
public:
    // With `all` null only the nearest hit is kept, and the walk stops looking beyond it.
    RayWalk(Vector3 origin, Vector3 direction, float length, LayerMask mask, std::vector<RaycastHit>* all)
        : _ray(origin, direction), _mask(mask), _all(all) {
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = direction[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = length;
    }

    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserIndex() == PhysicsDetail::kUserCollider) {
            Test(*static_cast<const ColliderProxy*>(object->getUserPointer()));
        } else if (object->getUserIndex() == PhysicsDetail::kUserBody) {
            for (const ColliderProxy* c :
                 static_cast<const PhysicsDetail::BodyProxy*>(object->getUserPointer())->colliders)
                Test(*c);
        }
        return true;
    }

    bool found = false;
    RaycastHit nearest;

private:
    void Test(const ColliderProxy& proxy) {
        const Collider& collider = *proxy.collider;
        if (collider.IsTrigger() || !_mask.Contains(collider.GetGameObject().Layer())) return;
        RaycastHit hit;
        if (!collider.Raycast(_ray, hit, m_lambda_max)) return;
        if (_all) {
            _all->push_back(hit);
        } else if (!found || hit.distance < nearest.distance) {
            nearest = hit;
            found = true;
            m_lambda_max = hit.distance;
        }
    }

    Ray _ray;
    LayerMask _mask;
    std::vector<RaycastHit>* _all;
};

} // namespace

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask) {
    Vector3 direction = ray.direction.Normalized();
    if (!(maxDistance > 0.0f) || direction.SqrMagnitude() == 0.0f) return false;
    _state->Sync();
    float length = std::min(maxDistance, kLongestRay);
    RayWalk walk(ray.origin, direction, length, mask, nullptr);
    _state->broadphase->rayTest(ToBullet(ray.origin), ToBullet(ray.origin + direction * length), walk);
    if (!walk.found) return false;
    hit = walk.nearest;
    return true;
}

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, LayerMask mask) {
    RaycastHit hit;
    return Raycast(ray, hit, maxDistance, mask);
}

int PhysicsWorld::RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance,
                             LayerMask mask) {
    hits.clear();
    Vector3 direction = ray.direction.Normalized();
    if (!(maxDistance > 0.0f) || direction.SqrMagnitude() == 0.0f) return 0;
    _state->Sync();
    float length = std::min(maxDistance, kLongestRay);
    RayWalk walk(ray.origin, direction, length, mask, &hits);
    _state->broadphase->rayTest(ToBullet(ray.origin), ToBullet(ray.origin + direction * length), walk);
    // One entry per collider, whatever the broadphase offered twice.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.collider != b.collider ? a.collider < b.collider : a.distance < b.distance;
    });
    hits.erase(std::unique(hits.begin(), hits.end(),
                           [](const RaycastHit& a, const RaycastHit& b) { return a.collider == b.collider; }),
               hits.end());
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return static_cast<int>(hits.size());
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, LayerMask mask) {
    std::vector<RaycastHit> hits;
    RaycastAll(ray, hits, maxDistance, mask);
    return hits;
}

} // namespace Engine
