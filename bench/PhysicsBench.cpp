// Physics figures: a nearest-hit ray cast among 300 colliders (30 standing characters of 10 bone
// colliders on kinematic bodies), alone and after all 300 bones moved (the first cast of a frame
// syncs them); a physics step with 30 rag-dolls of 10 jointed bodies tumbling on the ground (with the
// centres of mass where the colliders put them, and at the bones' pivots as the game's rest-pose
// reset sets them); and a step with the same 30 characters animated (kinematic, bones moved every
// frame). Each reports heap allocations per cast or step, through operator new and inside Bullet.
// Last, a crowd of 1,000 to 30,000 bodies joining the world and leaving it again.
#include "AllocationCounter.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using namespace Engine;

constexpr float kStep = 0.02f;
constexpr int kUnitLayer = 8;
constexpr int kCharacters = 30;

struct Bone {
    Transform* transform;
    Rigidbody* body;
    Vector3 restPosition;
    Quaternion restRotation;
};

// Counts both kinds of allocation from construction on.
class Allocations {
public:
    Allocations() : _new(Bench::AllocationCount()), _library(PhysicsWorld::LibraryAllocationCount()) {}
    void Report(benchmark::State& state, const char* per) const {
        auto iterations = static_cast<double>(state.iterations());
        state.counters[std::string("new/") + per] =
            static_cast<double>(Bench::AllocationCount() - _new) / iterations;
        state.counters[std::string("bullet/") + per] =
            static_cast<double>(PhysicsWorld::LibraryAllocationCount() - _library) / iterations;
    }

private:
    std::uint64_t _new;
    std::uint64_t _library;
};

// A low-poly character of 10 bones: torso, head, two arms and two legs of two bones each. Every bone
// has a body, a collider and (but the torso) a character joint to its parent bone.
class Character {
public:
    Character(Scene& scene, Vector3 position, bool kinematic, bool pivotCentreOfMass) {
        GameObject* torso = scene.CreateGameObject("torso");
        torso->GetTransform().SetPosition(position);
        Add(torso, nullptr, kinematic);
        auto* chest = torso->AddComponent<BoxCollider>();
        chest->SetSize({0.35f, 0.6f, 0.2f});
        chest->SetCenter({0, 0.3f, 0});
        GameObject* head = Child(scene, torso, {0, 0.65f, 0}, kinematic, {0, 1, 0});
        auto* skull = head->AddComponent<SphereCollider>();
        skull->SetRadius(0.12f);
        skull->SetCenter({0, 0.12f, 0});
        for (float side : {-1.0f, 1.0f}) {
            GameObject* upper = Child(scene, torso, {0.2f * side, 0.55f, 0}, kinematic, {side, 0, 0});
            Limb(upper, 0, side, 0.3f, 0.05f);
            GameObject* lower = Child(scene, upper, {0.3f * side, 0, 0}, kinematic, {side, 0, 0});
            Limb(lower, 0, side, 0.28f, 0.045f);
            GameObject* thigh = Child(scene, torso, {0.1f * side, -0.02f, 0}, kinematic, {0, -1, 0});
            Limb(thigh, 1, -1.0f, 0.45f, 0.07f);
            GameObject* shin = Child(scene, thigh, {0, -0.45f, 0}, kinematic, {0, -1, 0});
            Limb(shin, 1, -1.0f, 0.43f, 0.06f);
        }
        for (Bone& bone : bones) {
            bone.restPosition = bone.transform->LocalPosition();
            bone.restRotation = bone.transform->LocalRotation();
            // What the game's rest-pose reset does: the centre of mass at the bone's pivot.
            if (pivotCentreOfMass) bone.body->SetCenterOfMass(Vector3::Zero());
        }
    }

    // Back to the rest pose, at rest.
    void Reset() {
        for (Bone& bone : bones) {
            bone.transform->SetLocalPosition(bone.restPosition);
            bone.transform->SetLocalRotation(bone.restRotation);
        }
        for (Bone& bone : bones) {
            bone.body->SetVelocity(Vector3::Zero());
            bone.body->SetAngularVelocity(Vector3::Zero());
        }
    }

    // A stand-in for an animation: every bone turns a little, every frame, and the character walks.
    void Animate(float time) {
        for (std::size_t i = 0; i < bones.size(); ++i) {
            float angle = 10.0f * std::sin(time * 6.0f + static_cast<float>(i));
            bones[i].transform->SetLocalRotation(bones[i].restRotation *
                                                 Quaternion::Euler(angle, 0, angle * 0.5f));
        }
        bones[0].transform->SetLocalPosition(bones[0].restPosition + Vector3{0, 0, std::sin(time)});
    }

    std::vector<Bone> bones;

private:
    void Add(GameObject* bone, Rigidbody* parent, bool kinematic) {
        bone->SetLayer(kUnitLayer);
        auto* body = bone->AddComponent<Rigidbody>();
        body->SetIsKinematic(kinematic);
        bones.push_back({&bone->GetTransform(), body, {}, {}});
        if (parent) bone->AddComponent<CharacterJoint>()->SetConnectedBody(parent);
    }
    GameObject* Child(Scene& scene, GameObject* parent, Vector3 local, bool kinematic, Vector3 axis) {
        GameObject* bone = scene.CreateGameObject("bone", &parent->GetTransform());
        bone->GetTransform().SetLocalPosition(local);
        Add(bone, parent->GetComponent<Rigidbody>(), kinematic);
        bone->GetComponent<CharacterJoint>()->SetAxis(axis);
        return bone;
    }
    static void Limb(GameObject* bone, int axis, float side, float length, float radius) {
        auto* capsule = bone->AddComponent<CapsuleCollider>();
        capsule->SetDirection(axis);
        capsule->SetRadius(radius);
        capsule->SetHeight(length);
        Vector3 centre;
        centre[axis] = side * length * 0.5f;
        capsule->SetCenter(centre);
    }
};

class Crowd {
public:
    explicit Crowd(bool kinematic, bool pivotCentreOfMass = false) : _worldScope(world), _sceneScope(scene) {
        GameObject* ground = scene.CreateGameObject("ground");
        ground->GetTransform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({100, 1, 100});
        characters.reserve(kCharacters);
        for (int i = 0; i < kCharacters; ++i) {
            Vector3 at{static_cast<float>(i % 6) * 2.5f - 6.0f, 1.2f, static_cast<float>(i / 6) * 2.5f};
            characters.emplace_back(scene, at, kinematic, pivotCentreOfMass);
        }
        world.SyncTransforms();
    }

    PhysicsWorld world;
    Scene scene;
    std::vector<Character> characters;

private:
    PhysicsWorld::Scope _worldScope;
    Scene::Scope _sceneScope;
};

// Camera rays into the crowd, most of them hitting someone.
std::vector<Ray> CrowdRays() {
    std::vector<Ray> rays;
    Vector3 eye{0, 6, -15};
    for (int i = 0; i < 64; ++i) {
        Vector3 target{static_cast<float>(i % 8) * 1.7f - 6.0f, 0.6f + static_cast<float>(i % 5) * 0.2f,
                       static_cast<float>(i / 8) * 1.4f};
        rays.emplace_back(eye, target - eye);
    }
    return rays;
}

void PhysicsRaycastNearest(benchmark::State& state) {
    Crowd crowd(true);
    std::vector<Ray> rays = CrowdRays();
    const LayerMask mask = LayerMask::Of(kUnitLayer);
    int hits = 0;
    std::size_t next = 0;
    RaycastHit hit;
    Allocations allocations;
    for (auto _ : state) {
        hits += crowd.world.Raycast(rays[next], hit, 100.0f, mask);
        next = (next + 1) % rays.size();
    }
    allocations.Report(state, "cast");
    state.counters["colliders"] = crowd.world.ColliderCount() - 1;
    state.counters["hit%"] = 100.0 * hits / static_cast<double>(state.iterations());
}
BENCHMARK(PhysicsRaycastNearest)->Unit(benchmark::kMicrosecond);

void PhysicsRaycastAfterAllMoved(benchmark::State& state) {
    Crowd crowd(true);
    std::vector<Ray> rays = CrowdRays();
    const LayerMask mask = LayerMask::Of(kUnitLayer);
    std::size_t next = 0;
    float time = 0.0f;
    RaycastHit hit;
    Allocations allocations;
    for (auto _ : state) {
        time += kStep;
        for (Character& c : crowd.characters) c.Animate(time);
        benchmark::DoNotOptimize(crowd.world.Raycast(rays[next], hit, 100.0f, mask));
        next = (next + 1) % rays.size();
    }
    allocations.Report(state, "frame");
}
BENCHMARK(PhysicsRaycastAfterAllMoved)->Unit(benchmark::kMicrosecond);

// Argument 1: every bone's centre of mass at its pivot rather than its collider's centre.
void PhysicsStepRagdolls(benchmark::State& state) {
    Crowd crowd(false, state.range(0) != 0);
    int steps = 0;
    Allocations allocations;
    for (auto _ : state) {
        // Two seconds of tumbling, then the rag-dolls are stood up again: they never settle to sleep.
        if (++steps % 100 == 0) {
            state.PauseTiming();
            for (Character& c : crowd.characters) c.Reset();
            state.ResumeTiming();
        }
        crowd.world.Simulate(kStep);
    }
    allocations.Report(state, "step");
    state.counters["bodies"] = crowd.world.BodyCount();
    state.counters["joints"] = crowd.world.JointCount();
}
BENCHMARK(PhysicsStepRagdolls)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void PhysicsStepAnimatedCharacters(benchmark::State& state) {
    Crowd crowd(true);
    float time = 0.0f;
    Allocations allocations;
    for (auto _ : state) {
        time += kStep;
        for (Character& c : crowd.characters) c.Animate(time);
        crowd.world.Simulate(kStep);
    }
    allocations.Report(state, "frame");
}
BENCHMARK(PhysicsStepAnimatedCharacters)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

// Argument: bodies. That many bodies (characters of 10 nested bones) join the world, are synced in,
// and leave again as their objects are destroyed, all in creation order: what a very large wave and
// its pool's teardown do.
void PhysicsAddRemoveBodies(benchmark::State& state) {
    PhysicsWorld world;
    PhysicsWorld::Scope worldScope(world);
    Scene scene;
    Scene::Scope sceneScope(scene);
    const int characters = static_cast<int>(state.range(0)) / 10;
    std::vector<GameObject*> roots;
    roots.reserve(static_cast<std::size_t>(characters));
    for (auto _ : state) {
        roots.clear();
        for (int i = 0; i < characters; ++i) {
            Vector3 at{static_cast<float>(i % 100) * 2.5f, 1.2f, static_cast<float>(i / 100) * 2.5f};
            Character character(scene, at, true, false);
            roots.push_back(&character.bones.front().transform->GetGameObject());
        }
        world.SyncTransforms();
        for (GameObject* root : roots) scene.Destroy(root);
        scene.FlushDestroyed();
    }
    state.counters["bodies"] = static_cast<double>(characters) * 10;
    state.counters["left"] = world.BodyCount();
}
BENCHMARK(PhysicsAddRemoveBodies)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);

} // namespace
