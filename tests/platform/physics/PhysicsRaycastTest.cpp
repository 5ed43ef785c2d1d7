#include "PhysicsFixture.h"

#include <algorithm>

using namespace Engine;
using PhysicsTesting::PhysicsFixture;

namespace {

constexpr int kUnitLayer = 8;
const Ray kForward{Vector3::Zero(), Vector3::Forward()};

class PhysicsRaycast : public PhysicsFixture {};

TEST_F(PhysicsRaycast, IgnoresTriggersAndLayersOutsideTheMask) {
    Box("trigger", {0, 0, 2})->SetIsTrigger(true);
    Box("unit", {0, 0, 4})->GetGameObject().SetLayer(kUnitLayer);
    Box("wall", {0, 0, 6});
    Box("ignored", {0, 0, 8})->GetGameObject().SetLayer(Layers::kIgnoreRaycast);

    RaycastHit hit;
    ASSERT_TRUE(world.Raycast(kForward, hit, 100.0f, LayerMask::Everything()));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "unit");
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);

    ASSERT_TRUE(world.Raycast(kForward, hit, 100.0f, LayerMask::Of(Layers::kDefault)));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "wall");

    // The default mask leaves out "Ignore Raycast" only.
    EXPECT_TRUE(world.Raycast(Ray({0, 0, 7}, Vector3::Forward()), hit, 100.0f, LayerMask::Everything()));
    EXPECT_FALSE(world.Raycast(Ray({0, 0, 7}, Vector3::Forward()), hit));

    EXPECT_FALSE(world.Raycast(kForward, hit, 3.0f, LayerMask::Everything())); // the unit starts at 3.5
    EXPECT_FALSE(world.Raycast(kForward, hit, 100.0f, LayerMask::Of(kUnitLayer + 1)));
}

TEST_F(PhysicsRaycast, FindsTheNearestOfSeveralHitsWithItsSurface) {
    // Made far to near, so no order of creation can pass for nearness.
    Sphere("sphere", {0, 0, 9});
    auto* capsule = Object("capsule", {0, 0, 6})->AddComponent<CapsuleCollider>();
    capsule->SetDirection(0);
    Rigidbody* body = BoxBody("body", {0.2f, 0, 3}, {1, 1, 2});

    RaycastHit hit;
    ASSERT_TRUE(world.Raycast(kForward, hit));
    EXPECT_EQ(hit.collider, body->GetComponent<BoxCollider>());
    EXPECT_EQ(hit.rigidbody, body);
    EXPECT_EQ(hit.GetTransform(), &body->GetTransform());
    EXPECT_NEAR(hit.distance, 2.0f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 2.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);

    // Past the box, the capsule (a static collider, no body).
    ASSERT_TRUE(world.Raycast(Ray({0, 0, 4.5f}, Vector3::Forward()), hit));
    EXPECT_EQ(hit.collider, capsule);
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.distance, 1.0f, 1e-3f);
}

TEST_F(PhysicsRaycast, IgnoresAColliderTheRayStartsIn) {
    Box("around", Vector3::Zero(), {2, 2, 2});
    Box("ahead", {0, 0, 5});
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast(kForward, hit));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "ahead");
}

TEST_F(PhysicsRaycast, RaycastAllGivesOneHitPerColliderNearestFirst) {
    Sphere("far", {0, 0, 12});
    Box("trigger", {0, 0, 1})->SetIsTrigger(true);
    // A body of two colliders: each is hit once.
    Rigidbody* body = BoxBody("body", {0, 0, 8});
    Box("part", {0, 0, 5})->GetTransform().SetParent(&body->GetTransform());
    Box("near", {0, 0, 3});

    std::vector<RaycastHit> hits = world.RaycastAll(kForward, 100.0f);
    ASSERT_EQ(hits.size(), 4u);
    std::vector<std::string> names;
    for (const RaycastHit& h : hits) names.push_back(h.collider->GetGameObject().Name());
    EXPECT_EQ(names, (std::vector<std::string>{"near", "part", "body", "far"}));
    EXPECT_TRUE(std::is_sorted(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance < b.distance;
    }));
    EXPECT_EQ(hits[1].rigidbody, body);
    EXPECT_NEAR(hits[3].distance, 11.5f, 1e-3f);

    EXPECT_EQ(world.RaycastAll(kForward, hits, 6.0f), 2);
}

TEST_F(PhysicsRaycast, SeesChangesMadeEarlierInTheFrame) {
    world.SetAutoSimulation(false);
    BoxCollider* box = Box("box", {0, 0, 5});
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast(kForward, hit));

    box->SetEnabled(false);
    EXPECT_FALSE(world.Raycast(kForward, hit));
    box->SetEnabled(true);
    ASSERT_TRUE(world.Raycast(kForward, hit));

    box->GetTransform().SetPosition({0, 0, 10});
    ASSERT_TRUE(world.Raycast(kForward, hit));
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);

    box->SetSize({1, 1, 3});
    ASSERT_TRUE(world.Raycast(kForward, hit));
    EXPECT_NEAR(hit.distance, 8.5f, 1e-3f);

    box->GetTransform().SetLocalScale({1, 1, 2});
    ASSERT_TRUE(world.Raycast(kForward, hit));
    EXPECT_NEAR(hit.distance, 7.0f, 1e-3f);

    // A kinematic body follows its transform too, and a dynamic one is placed where it is put.
    Rigidbody* kinematic = BoxBody("kinematic", {3, 0, 0});
    kinematic->SetIsKinematic(true);
    Rigidbody* dynamic = BoxBody("dynamic", {-3, 0, 0});
    world.SyncTransforms();
    kinematic->GetTransform().SetPosition({0, 0, 3});
    ASSERT_TRUE(world.Raycast(kForward, hit));
    EXPECT_EQ(hit.rigidbody, kinematic);
    dynamic->GetTransform().SetPosition({0, 0, 2});
    ASSERT_TRUE(world.Raycast(kForward, hit));
    EXPECT_EQ(hit.rigidbody, dynamic);

    box->GetGameObject().SetActive(false);
    kinematic->GetGameObject().SetActive(false);
    dynamic->GetGameObject().SetActive(false);
    EXPECT_FALSE(world.Raycast(kForward, hit));
}

// Casts skip re-syncing while nothing changed: a move anywhere up the hierarchy, a new parent, and a
// step's own moves must each still be seen by the next cast. Each move brings the box onto the ray
// from somewhere off it, where its old box in the broadphase would not offer it.
TEST_F(PhysicsRaycast, SeesMovesOfAncestorsNewParentsAndSteps) {
    world.SetAutoSimulation(false);
    GameObject* parent = Object("parent", {5, 0, 0});
    GameObject* child = Object("child", {5, 0, 5}, &parent->GetTransform());
    child->AddComponent<BoxCollider>();
    RaycastHit hit;
    EXPECT_FALSE(world.Raycast(kForward, hit));
    EXPECT_FALSE(world.Raycast(kForward, hit)); // nothing changed in between

    parent->GetTransform().SetPosition({0, 0, 2});
    ASSERT_TRUE(world.Raycast(kForward, hit));
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);

    GameObject* aside = Object("aside", {5, 0, 10});
    child->GetTransform().SetParent(&aside->GetTransform(), false);
    EXPECT_FALSE(world.Raycast(kForward, hit));
    GameObject* ahead = Object("ahead", {0, 0, 20});
    child->GetTransform().SetParent(&ahead->GetTransform(), false);
    ASSERT_TRUE(world.Raycast(kForward, hit));
    EXPECT_NEAR(hit.distance, 24.5f, 1e-3f);

    // A body falling across the ray: the cast after the steps sees where they left it.
    Rigidbody* falling = BoxBody("falling", {0, 3, 3});
    Ray down({0, 10, 3}, Vector3::Down());
    ASSERT_TRUE(world.Raycast(down, hit));
    float before = hit.distance;
    Steps(10);
    ASSERT_TRUE(world.Raycast(down, hit));
    EXPECT_EQ(hit.rigidbody, falling);
    EXPECT_GT(hit.distance, before + 0.1f);
}

} // namespace
