// The physics figures' yardstick: PhysicsBench's crowd written straight against Bullet, with
// Bullet's default world and no engine in between. 30 characters of 10 bones (the same shapes,
// placed at the same poses, each bone a body and each bone but the torso tied to its parent by a
// cone-twist constraint) stand on a ground box. The animation is done by hand: every bone's pose is
// its parent's pose times its local pose, as a transform hierarchy would give. Measured: a nearest-hit
// ray cast (Bullet's closest-hit callback), the same after all 300 bones moved (each placed and its
// box updated first), and a step with the characters animated (kinematic, posed through their motion
// states). The same rays and the same animation as PhysicsBench.

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using Engine::Quaternion;
using Engine::Vector3;

constexpr float kStep = 0.02f;
constexpr int kCharacters = 30;

btVector3 Bt(Vector3 v) {
    return {v.x, v.y, v.z};
}
btQuaternion Bt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}

struct RawBone {
    int parent = -1;
    btVector3 restPosition;
    btQuaternion restRotation = btQuaternion::getIdentity();
    btVector3 center; // the shape's centre in the bone's space
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btDefaultMotionState> motion;
    std::unique_ptr<btRigidBody> body;
    btTransform world = btTransform::getIdentity();
};

class RawWorld {
public:
    RawWorld() : _dispatcher(&_configuration), _world(&_dispatcher, &_broadphase, &_solver, &_configuration) {
        _world.setGravity(btVector3(0, -9.81f, 0));
        _groundShape = std::make_unique<btBoxShape>(btVector3(50, 0.5f, 50));
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, _groundShape.get());
        info.m_startWorldTransform.setOrigin(btVector3(0, -0.5f, 0));
        _ground = std::make_unique<btRigidBody>(info);
        _world.addRigidBody(_ground.get(), btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter);
        for (int i = 0; i < kCharacters; ++i) {
            Vector3 at{static_cast<float>(i % 6) * 2.5f - 6.0f, 1.2f, static_cast<float>(i / 6) * 2.5f};
            AddCharacter(Bt(at));
        }
        for (auto& c : _characters) Pose(c);
        for (auto& c : _characters)
            for (RawBone& b : c) b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
        _world.updateAabbs();
    }
    ~RawWorld() {
        for (auto& c : _constraints) _world.removeConstraint(c.get());
        for (auto& character : _characters)
            for (RawBone& b : character) _world.removeRigidBody(b.body.get());
        _world.removeRigidBody(_ground.get());
    }

    // The same stand-in for an animation as PhysicsBench's.
    void Animate(float time) {
        for (auto& character : _characters) {
            for (std::size_t i = 0; i < character.size(); ++i) {
                float angle = 10.0f * std::sin(time * 6.0f + static_cast<float>(i));
                Quaternion turn = Quaternion::Euler(angle, 0, angle * 0.5f);
                _local[i] = btTransform(character[i].restRotation * Bt(turn), character[i].restPosition);
            }
            _local[0].setOrigin(character[0].restPosition + btVector3(0, 0, std::sin(time)));
            for (std::size_t i = 0; i < character.size(); ++i) {
                RawBone& bone = character[i];
                bone.world = bone.parent < 0 ? _local[i] : character[bone.parent].world * _local[i];
            }
        }
    }
    // Every bone's body to its bone's pose: for a query, with its box updated; for a step, through
    // its motion state.
    void PlaceForQuery() {
        for (auto& character : _characters) {
            for (RawBone& b : character) {
                b.body->setWorldTransform(ShapePose(b));
                _world.updateSingleAabb(b.body.get());
            }
        }
    }
    void PlaceForStep() {
        for (auto& character : _characters)
            for (RawBone& b : character) b.motion->setWorldTransform(ShapePose(b));
    }

    btDiscreteDynamicsWorld& World() { return _world; }

private:
    static btTransform ShapePose(const RawBone& b) {
        return btTransform(b.world.getBasis(), b.world * b.center);
    }
    void Pose(std::vector<RawBone>& character) {
        for (RawBone& b : character) {
            btTransform local(b.restRotation, b.restPosition);
            b.world = b.parent < 0 ? local : character[static_cast<std::size_t>(b.parent)].world * local;
            b.body->setWorldTransform(ShapePose(b));
            b.motion->setWorldTransform(ShapePose(b));
        }
    }

    void AddCharacter(btVector3 at) {
        std::vector<RawBone> bones;
        bones.reserve(10);
        auto bone = [&](int parent, btVector3 local, std::unique_ptr<btCollisionShape> shape,
                        btVector3 center) {
            RawBone b;
            b.parent = parent;
            b.restPosition = local;
            b.center = center;
            b.shape = std::move(shape);
            bones.push_back(std::move(b));
        };
        auto capsule = [](int axis, float length, float radius) -> std::unique_ptr<btCollisionShape> {
            float height = std::max(length - 2 * radius, 0.0f);
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, height);
            return std::make_unique<btCapsuleShape>(radius, height);
        };
        bone(-1, at, std::make_unique<btBoxShape>(btVector3(0.175f, 0.3f, 0.1f)), btVector3(0, 0.3f, 0));
        bone(0, btVector3(0, 0.65f, 0), std::make_unique<btSphereShape>(0.12f), btVector3(0, 0.12f, 0));
        for (float side : {-1.0f, 1.0f}) {
            int upper = static_cast<int>(bones.size());
            bone(0, btVector3(0.2f * side, 0.55f, 0), capsule(0, 0.3f, 0.05f), btVector3(side * 0.15f, 0, 0));
            bone(upper, btVector3(0.3f * side, 0, 0), capsule(0, 0.28f, 0.045f),
                 btVector3(side * 0.14f, 0, 0));
            int thigh = static_cast<int>(bones.size());
            bone(0, btVector3(0.1f * side, -0.02f, 0), capsule(1, 0.45f, 0.07f), btVector3(0, -0.225f, 0));
            bone(thigh, btVector3(0, -0.45f, 0), capsule(1, 0.43f, 0.06f), btVector3(0, -0.215f, 0));
        }
        for (RawBone& b : bones) {
            b.motion = std::make_unique<btDefaultMotionState>();
            btRigidBody::btRigidBodyConstructionInfo info(0, b.motion.get(), b.shape.get());
            b.body = std::make_unique<btRigidBody>(info);
            b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            b.body->setActivationState(DISABLE_DEACTIVATION);
            _world.addRigidBody(b.body.get(), btBroadphaseProxy::KinematicFilter,
                                btBroadphaseProxy::AllFilter ^
                                    (btBroadphaseProxy::StaticFilter | btBroadphaseProxy::KinematicFilter));
        }
        for (std::size_t i = 1; i < bones.size(); ++i) {
            RawBone& child = bones[i];
            RawBone& parent = bones[static_cast<std::size_t>(child.parent)];
            // The joint at the child's pivot, in both shapes' frames.
            btTransform inChild(btQuaternion::getIdentity(), -child.center);
            btTransform inParent(btQuaternion::getIdentity(), child.restPosition - parent.center);
            auto cone = std::make_unique<btConeTwistConstraint>(*child.body, *parent.body, inChild, inParent);
            // Both ends kinematic: nothing to solve, as the engine leaves it.
            cone->setEnabled(false);
            _world.addConstraint(cone.get(), true);
            _constraints.push_back(std::move(cone));
        }
        _characters.push_back(std::move(bones));
    }

    btDefaultCollisionConfiguration _configuration;
    btCollisionDispatcher _dispatcher;
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    btDiscreteDynamicsWorld _world;
    std::unique_ptr<btCollisionShape> _groundShape;
    std::unique_ptr<btRigidBody> _ground;
    std::vector<std::vector<RawBone>> _characters;
    std::vector<std::unique_ptr<btTypedConstraint>> _constraints;
    btTransform _local[10];
};

// PhysicsBench's camera rays.
std::vector<std::pair<btVector3, btVector3>> RawRays() {
    std::vector<std::pair<btVector3, btVector3>> rays;
    btVector3 eye(0, 6, -15);
    for (int i = 0; i < 64; ++i) {
        btVector3 target(static_cast<float>(i % 8) * 1.7f - 6.0f, 0.6f + static_cast<float>(i % 5) * 0.2f,
                         static_cast<float>(i / 8) * 1.4f);
        rays.emplace_back(eye, eye + (target - eye).normalized() * 100.0f);
    }
    return rays;
}

bool Cast(btDiscreteDynamicsWorld& world, const std::pair<btVector3, btVector3>& ray) {
    btCollisionWorld::ClosestRayResultCallback callback(ray.first, ray.second);
    // The characters only, as the engine's cast asks for their layer.
    callback.m_collisionFilterMask = btBroadphaseProxy::KinematicFilter;
    world.rayTest(ray.first, ray.second, callback);
    return callback.hasHit();
}

void RawBulletRaycastNearest(benchmark::State& state) {
    RawWorld raw;
    auto rays = RawRays();
    std::size_t next = 0;
    int hits = 0;
    for (auto _ : state) {
        hits += Cast(raw.World(), rays[next]);
        next = (next + 1) % rays.size();
    }
    state.counters["hit%"] = 100.0 * hits / static_cast<double>(state.iterations());
}
BENCHMARK(RawBulletRaycastNearest)->Unit(benchmark::kMicrosecond);

void RawBulletRaycastAfterAllMoved(benchmark::State& state) {
    RawWorld raw;
    auto rays = RawRays();
    std::size_t next = 0;
    float time = 0.0f;
    for (auto _ : state) {
        time += kStep;
        raw.Animate(time);
        raw.PlaceForQuery();
        benchmark::DoNotOptimize(Cast(raw.World(), rays[next]));
        next = (next + 1) % rays.size();
    }
}
BENCHMARK(RawBulletRaycastAfterAllMoved)->Unit(benchmark::kMicrosecond);

void RawBulletStepAnimatedCharacters(benchmark::State& state) {
    RawWorld raw;
    float time = 0.0f;
    for (auto _ : state) {
        time += kStep;
        raw.Animate(time);
        raw.PlaceForStep();
        raw.World().stepSimulation(kStep, 0, kStep);
    }
}
BENCHMARK(RawBulletStepAnimatedCharacters)->Unit(benchmark::kMicrosecond);

} // namespace
