#include "PhysicsFixture.h"

#include "platform/physics/CharacterJoint.h"

using namespace Engine;
using PhysicsTesting::kStep;
using PhysicsTesting::PhysicsFixture;

namespace {

class RigidbodyTest : public PhysicsFixture {
protected:
    RigidbodyTest() { world.SetGravity(Vector3::Zero()); }
};

TEST_F(RigidbodyTest, KinematicOrInactiveBodiesDropImpulsesAndVelocityWrites) {
    Rigidbody* body = BoxBody("body", Vector3::Zero());
    body->SetIsKinematic(true);
    body->AddForce({0, 0, 5}, ForceMode::Impulse);
    body->AddForceAtPosition({0, 0, 5}, {1, 0, 0}, ForceMode::Impulse);
    body->AddExplosionForce(100.0f, {0, 0, -1}, 10.0f, 0.0f, ForceMode::Impulse);
    body->SetVelocity({1, 0, 0});
    Steps(5);
    EXPECT_EQ(body->GetTransform().Position(), Vector3::Zero());

    // Nothing was kept for later: the body starts dynamic at rest, then takes the next impulse.
    body->SetIsKinematic(false);
    EXPECT_EQ(body->Velocity(), Vector3::Zero());
    EXPECT_EQ(body->AngularVelocity(), Vector3::Zero());
    body->SetMass(2.0f);
    body->AddForce({0, 0, 5}, ForceMode::Impulse);
    EXPECT_EQ(body->Velocity(), Vector3(0, 0, 2.5f));
    Steps(1);
    EXPECT_NEAR(body->GetTransform().Position().z, 2.5f * kStep, 1e-5f);

    body->GetGameObject().SetActive(false);
    body->AddForce({0, 0, 5}, ForceMode::VelocityChange);
    body->SetVelocity({0, 9, 0});
    body->GetGameObject().SetActive(true);
    EXPECT_EQ(body->Velocity(), Vector3::Zero());
}

TEST_F(RigidbodyTest, ForceModesScaleByMassAndStep) {
    struct Case {
        ForceMode mode;
        Vector3 velocityAfterOneStep; // a push of (0, 0, 10) on a body of mass 2
    };
    const Case cases[] = {
        {ForceMode::Force, {0, 0, 10.0f / 2.0f * kStep}},
        {ForceMode::Acceleration, {0, 0, 10.0f * kStep}},
        {ForceMode::Impulse, {0, 0, 5.0f}},
        {ForceMode::VelocityChange, {0, 0, 10.0f}},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        Rigidbody* body = BoxBody("body", {x += 3.0f, 0, 0});
        body->SetMass(2.0f);
        body->AddForce({0, 0, 10}, c.mode);
        world.Simulate(kStep);
        EXPECT_EQ(body->Velocity(), c.velocityAfterOneStep) << static_cast<int>(c.mode);
        body->GetGameObject().SetActive(false);
    }
}

TEST_F(RigidbodyTest, AnImpulseOffTheCentreOfMassSpinsTheBody) {
    Rigidbody* body = BoxBody("body", Vector3::Zero());
    body->AddForceAtPosition({0, 0, 1}, {1, 0, 0}, ForceMode::Impulse);
    EXPECT_EQ(body->Velocity(), Vector3(0, 0, 1));
    // r x J = (1,0,0) x (0,0,1) = (0,-1,0), over a unit cube's inertia of 1/6.
    EXPECT_NEAR(body->AngularVelocity().y, -6.0f, 1e-3f);
    EXPECT_NEAR(body->AngularVelocity().x, 0.0f, 1e-5f);

    // The same push through the centre of mass does not turn it.
    Rigidbody* shifted = BoxBody("shifted", {5, 0, 0});
    shifted->SetCenterOfMass({1, 0, 0});
    EXPECT_EQ(shifted->WorldCenterOfMass(), Vector3(6, 0, 0));
    shifted->AddForceAtPosition({0, 0, 1}, {6, 0, 0}, ForceMode::Impulse);
    EXPECT_NEAR(shifted->AngularVelocity().Magnitude(), 0.0f, 1e-5f);

    // Turning stays under the angular speed limit once stepped.
    Steps(1);
    EXPECT_LE(body->AngularVelocity().Magnitude(), Rigidbody::kDefaultMaxAngularVelocity + 1e-4f);
    EXPECT_NE(body->GetTransform().Rotation(), Quaternion::Identity());
}

TEST_F(RigidbodyTest, CentreOfMassFollowsTheCollidersUntilSet) {
    Rigidbody* body = BoxBody("body", {0, 1, 0});
    body->GetComponent<BoxCollider>()->SetCenter({0, 0.5f, 0});
    EXPECT_EQ(body->CenterOfMass(), Vector3(0, 0.5f, 0));
    EXPECT_NEAR(body->InertiaTensor().x, 1.0f / 6.0f, 1e-5f);

    body->SetCenterOfMass(Vector3::Zero());
    body->ResetInertiaTensor();
    EXPECT_EQ(body->WorldCenterOfMass(), Vector3(0, 1, 0));
    // About a point half a unit off the box's centre: 1/6 + 0.25 on the axes across the offset.
    EXPECT_NEAR(body->InertiaTensor().x, 1.0f / 6.0f + 0.25f, 1e-5f);
    EXPECT_NEAR(body->InertiaTensor().y, 1.0f / 6.0f, 1e-5f);

    body->ResetCenterOfMass();
    EXPECT_EQ(body->CenterOfMass(), Vector3(0, 0.5f, 0));
}

TEST_F(RigidbodyTest, ExplosionPushesNearerBodiesHarderAndNothingOutsideItsRadius) {
    // Box faces at 1, 3 and 5.5 units from the blast; radius 5.
    Rigidbody* near = BoxBody("near", {1.5f, 0, 0});
    Rigidbody* middle = BoxBody("middle", {3.5f, 0, 0});
    Rigidbody* outside = BoxBody("outside", {6.0f, 0, 0});
    for (Rigidbody* body : {near, middle, outside})
        body->AddExplosionForce(10.0f, Vector3::Zero(), 5.0f, 0.0f, ForceMode::Impulse);

    // Strength falls off linearly with the distance to the nearest point: 10 * (1 - 1/5), 10 * (1 - 3/5).
    EXPECT_NEAR(near->Velocity().x, 8.0f, 1e-3f);
    EXPECT_NEAR(middle->Velocity().x, 4.0f, 1e-3f);
    EXPECT_EQ(outside->Velocity(), Vector3::Zero());

    // Lowering the apparent centre lifts; a blast inside the body pushes its centre of mass.
    Rigidbody* lifted = BoxBody("lifted", {0, 0, 2});
    lifted->AddExplosionForce(10.0f, Vector3::Zero(), 5.0f, 2.0f, ForceMode::Impulse);
    EXPECT_GT(lifted->Velocity().y, 0.0f);
    EXPECT_GT(lifted->Velocity().z, 0.0f);
    Rigidbody* around = BoxBody("around", {0, 0, -20}, {4, 4, 4});
    around->AddExplosionForce(10.0f, {0, 0, -20.5f}, 5.0f, 0.0f, ForceMode::Impulse);
    EXPECT_NEAR(around->Velocity().z, 10.0f * (1.0f - 0.5f / 5.0f), 1e-3f);
}

TEST_F(RigidbodyTest, ABodyFallsOntoTheGroundRestsSleepsAndAnImpulseWakesIt) {
    world.SetGravity({0, -9.81f, 0});
    Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    Rigidbody* body = BoxBody("body", {0, 2, 0});
    Steps(200);
    EXPECT_NEAR(body->GetTransform().Position().y, 0.5f, 0.02f);
    EXPECT_TRUE(body->IsSleeping());

    body->AddForce({0, 0, 3}, ForceMode::VelocityChange);
    EXPECT_FALSE(body->IsSleeping());
    Steps(10);
    EXPECT_GT(body->GetTransform().Position().z, 0.2f);
}

TEST_F(RigidbodyTest, AutomaticSimulationOffFreezesBodiesUntilAManualStep) {
    world.SetGravity({0, -9.81f, 0});
    Rigidbody* body = BoxBody("body", {0, 10, 0});

    // What a slow-motion module does: step by hand from a fixed-update hook.
    class HandStepper : public Component {
    public:
        void FixedUpdate() override {
            if (!PhysicsWorld::Current().AutoSimulation()) PhysicsWorld::Current().Simulate(0.01f);
        }
    };
    auto* stepper = scene.CreateGameObject("stepper")->AddComponent<HandStepper>();
    stepper->SetEnabled(false);
    auto frame = [&] {
        scene.RunFixedUpdate();
        world.FixedStep(kStep);
    };

    frame();
    float afterAutomaticStep = body->GetTransform().Position().y;
    EXPECT_LT(afterAutomaticStep, 10.0f);

    world.SetAutoSimulation(false);
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(body->GetTransform().Position().y, afterAutomaticStep);
    EXPECT_EQ(world.StepCount(), 1);

    world.Simulate(kStep);
    float afterManualStep = body->GetTransform().Position().y;
    EXPECT_LT(afterManualStep, afterAutomaticStep);

    stepper->SetEnabled(true);
    frame();
    EXPECT_LT(body->GetTransform().Position().y, afterManualStep);
    EXPECT_EQ(world.StepCount(), 3);
}

TEST_F(RigidbodyTest, DynamicBodiesWriteTheirPoseToTheirTransformsParentsFirst) {
    // A body under another body: the child's world pose must come out right after the parent moved.
    // The child joins first and is parented later, so only the hierarchy can give the order.
    Rigidbody* child = BoxBody("child", {0, 0, 3});
    Rigidbody* parent = BoxBody("parent", Vector3::Zero());
    child->GetTransform().SetParent(&parent->GetTransform());
    parent->SetVelocity({1, 0, 0});
    child->SetVelocity({0, 1, 0});
    Steps(50);
    EXPECT_EQ(parent->GetTransform().Position(), Vector3(1, 0, 0));
    EXPECT_EQ(child->GetTransform().Position(), Vector3(0, 1, 3));
}

TEST_F(RigidbodyTest, BodiesLeavingFromAnywhereKeepParentsWrittenFirst) {
    // The world swaps the last body into a leaving one's place: here the child lands before its parent.
    Rigidbody* first = BoxBody("first", {0, 0, -3});
    Rigidbody* parent = BoxBody("parent", Vector3::Zero());
    Rigidbody* other = BoxBody("other", {0, 0, -6});
    Rigidbody* child = BoxBody("child", {0, 0, 3}, Vector3::One());
    child->GetTransform().SetParent(&parent->GetTransform());
    Steps(1);
    first->GetGameObject().SetActive(false);
    other->GetGameObject().SetActive(false);
    ASSERT_EQ(world.BodyCount(), 2);
    parent->SetVelocity({1, 0, 0});
    child->SetVelocity({0, 1, 0});
    Steps(50);
    EXPECT_EQ(parent->GetTransform().Position(), Vector3(1, 0, 0));
    EXPECT_EQ(child->GetTransform().Position(), Vector3(0, 1, 3));
}

} // namespace

namespace {

TEST(PhysicsLifetime, ComponentsOutliveAWorldThatGoesFirst) {
    Scene scene;
    Rigidbody* body = nullptr;
    BoxCollider* box = nullptr;
    {
        PhysicsWorld world;
        PhysicsWorld::Scope scope(world);
        GameObject* o = scene.CreateGameObject("body");
        box = o->AddComponent<BoxCollider>();
        body = o->AddComponent<Rigidbody>();
        GameObject* link = scene.CreateGameObject("link", &o->GetTransform());
        link->AddComponent<SphereCollider>();
        link->AddComponent<Rigidbody>();
        link->AddComponent<CharacterJoint>()->SetConnectedBody(body);
        world.Simulate(PhysicsTesting::kStep);
        EXPECT_EQ(world.JointCount(), 1);
    }
    // Out of every world now: forces are dropped, geometry still answers, switching is harmless.
    body->AddForce({1, 0, 0}, ForceMode::Impulse);
    EXPECT_EQ(body->Velocity(), Vector3::Zero());
    EXPECT_EQ(box->ClosestPoint({3, 0, 0}).x, 0.5f);
    EXPECT_EQ(box->AttachedRigidbody(), nullptr);
    box->SetEnabled(false);
    box->SetEnabled(true);
    body->GetGameObject().SetActive(false);
}

} // namespace
