/*
 * Checks what colliders answer and report: the nearest point on each shape, the body a collider
 * belongs to, and trigger entries. The geometry test asks the shapes without stepping. The body
 * test edits the hierarchy and compares AttachedRigidbody with what a raycast reports. The trigger
 * tests hang a TriggerProbe on the objects involved, step the world, then read how many entries
 * arrived and which collider came last.
 */
#include "PhysicsFixture.h"

using namespace Engine;
using PhysicsTesting::PhysicsFixture;

namespace {

class ColliderTest : public PhysicsFixture {};

TEST_F(ColliderTest, ClosestPointOnEachKind) {
    struct Case {
        const char* name;
        Collider* collider;
        Vector3 point;
        Vector3 expected;
    };
    BoxCollider* box = Box("box", {10, 0, 0}, {2, 2, 2});
    BoxCollider* turned = Box("turned", {0, 0, 10}, {2, 2, 2});
    // Half a side is 1, so after a 45 degree turn a vertical edge points at the origin, sqrt(2)
    // from the centre: z = 10 - 1.414 = 8.586.
    turned->GetTransform().SetEulerAngles({0, 45, 0});
    SphereCollider* sphere = Sphere("sphere", {-10, 0, 0}, 1.0f);
    sphere->SetCenter({0, 1, 0});
    // Scale applies to the centre offset as well: 1 * 3 puts the centre at (-10, 3, 0) with a
    // radius of 3. The point at y = 8 therefore lands on y = 6.
    sphere->GetTransform().SetLocalScale({1, 3, 2}); // the radius takes the largest axis
    auto* capsule = Object("capsule", {0, 10, 0})->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.5f);
    capsule->SetHeight(3.0f); // caps centred 1 unit either side
    capsule->SetDirection(0);
    const float corner = std::sqrt(2.0f);

    const Case cases[] = {
        {"box face", box, {14, 0.5f, 0}, {11, 0.5f, 0}},
        {"box corner", box, {13, 3, -4}, {11, 1, -1}},
        {"box inside", box, {10.5f, 0, 0}, {10.5f, 0, 0}},
        {"turned box edge", turned, {0, 0, 0}, {0, 0, 10 - corner}},
        {"scaled sphere", sphere, {-10, 3 + 5, 0}, {-10, 3 + 3, 0}},
        {"sphere inside", sphere, {-10, 3, 1}, {-10, 3, 1}},
        {"capsule side", capsule, {0.5f, 12, 0}, {0.5f, 10.5f, 0}},
        {"capsule cap", capsule, {4, 10, 0}, {1.5f, 10, 0}},
    };
    for (const Case& c : cases) {
        Vector3 p = c.collider->ClosestPoint(c.point);
        EXPECT_NEAR(p.x, c.expected.x, 1e-4f) << c.name;
        EXPECT_NEAR(p.y, c.expected.y, 1e-4f) << c.name;
        EXPECT_NEAR(p.z, c.expected.z, 1e-4f) << c.name;
    }
    // Bounds are aligned to the world axes, so the turn widens x to sqrt(2) while y, the axis of
    // the turn, keeps its half size of 1.
    Bounds bounds = turned->GetBounds();
    EXPECT_NEAR(bounds.extents.x, corner, 1e-4f);
    EXPECT_NEAR(bounds.extents.y, 1.0f, 1e-4f);
}

TEST_F(ColliderTest, AttachedRigidbodyIsTheNearestBodyAbove) {
    Rigidbody* outer = BoxBody("outer", Vector3::Zero());
    GameObject* limb = Object("limb", {0, 2, 0}, &outer->GetTransform());
    auto* limbCollider = limb->AddComponent<SphereCollider>();
    GameObject* hand = Object("hand", {0, 3, 0}, &limb->GetTransform());
    auto* handCollider = hand->AddComponent<SphereCollider>();
    EXPECT_EQ(limbCollider->AttachedRigidbody(), outer);
    EXPECT_EQ(handCollider->AttachedRigidbody(), outer);

    // A body on the limb takes the colliders below it over; without it they go back.
    auto* limbBody = limb->AddComponent<Rigidbody>();
    world.SyncTransforms();
    EXPECT_EQ(limbCollider->AttachedRigidbody(), limbBody);
    EXPECT_EQ(handCollider->AttachedRigidbody(), limbBody);
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast(Ray({0, 3, -5}, Vector3::Forward()), hit));
    EXPECT_EQ(hit.rigidbody, limbBody);

    scene.Destroy(limbBody);
    scene.FlushDestroyed();
    // Nothing syncs the world between the flush and this check, so the lookup must already have
    // let go of the destroyed body.
    EXPECT_EQ(handCollider->AttachedRigidbody(), outer);
    ASSERT_TRUE(world.Raycast(Ray({0, 3, -5}, Vector3::Forward()), hit));
    EXPECT_EQ(hit.rigidbody, outer);
    EXPECT_EQ(
        BoxBody("free", {5, 0, 0})->GetComponent<BoxCollider>()->AttachedRigidbody()->GetGameObject().Name(),
        "free");
    EXPECT_EQ(Box("static", {9, 0, 0})->AttachedRigidbody(), nullptr);
}

// Counts trigger calls on its object.
class TriggerProbe : public Component {
public:
    void OnTriggerEnter(Collider& other) override {
        ++count;
        last = &other;
    }
    int count = 0;
    Collider* last = nullptr;
};

TEST_F(ColliderTest, TriggerEnterReachesBothObjectsOncePerEntry) {
    BoxCollider* trigger = Box("trigger", {0, 0, 0}, {4, 1, 4});
    trigger->SetIsTrigger(true);
    auto* triggerProbe = trigger->GetGameObject().AddComponent<TriggerProbe>();
    // A falling ball passes through, seen on the way.
    SphereCollider* ball = Sphere("ball", {0, 2, 0}, 0.25f);
    ball->GetGameObject().AddComponent<Rigidbody>();
    auto* ballProbe = ball->GetGameObject().AddComponent<TriggerProbe>();
    // Two static colliders never report, trigger or not.
    Box("static", {1, 0, 1}, {0.5f, 0.5f, 0.5f});

    Steps(60);
    // The trigger's underside is at -0.5 and the ball's radius is 0.25, so below -0.75 the ball is
    // clear: it went through instead of resting on top.
    EXPECT_LT(ball->GetTransform().Position().y, -1.0f);
    // The static box overlaps the trigger from the start; had that pair reported, this would be 2.
    EXPECT_EQ(triggerProbe->count, 1);
    EXPECT_EQ(triggerProbe->last, ball);
    EXPECT_EQ(ballProbe->count, 1);
    EXPECT_EQ(ballProbe->last, trigger);

    // A kinematic body moved in by its transform enters too, and again after leaving.
    auto* mover = Sphere("mover", {10, 0, 0}, 0.5f);
    mover->GetGameObject().AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* moverProbe = mover->GetGameObject().AddComponent<TriggerProbe>();
    // Out, in, still in, out, in: the move from 0 to 0.5 stays inside and must not count, which
    // leaves 2 entries. With the ball's one the trigger's total is 3.
    for (float x : {10.0f, 0.0f, 0.5f, 10.0f, 0.0f}) {
        mover->GetTransform().SetPosition({x, 0, 0});
        Steps(2);
    }
    EXPECT_EQ(moverProbe->count, 2);
    EXPECT_EQ(triggerProbe->count, 3);
    EXPECT_EQ(triggerProbe->last, mover);
}

TEST_F(ColliderTest, ATriggerRidingABodyIgnoresItsOwnBodyAndTellsTheBodysObject) {
    BoxCollider* floor = Box("floor", {0, -10.5f, 0}, {10, 1, 10});
    auto* floorProbe = floor->GetGameObject().AddComponent<TriggerProbe>();
    Rigidbody* body = BoxBody("body", {20, 0, 0});
    auto* bodyProbe = body->GetGameObject().AddComponent<TriggerProbe>();
    GameObject* sensor = Object("sensor", {20, 0, 0}, &body->GetTransform());
    auto* sensorCollider = sensor->AddComponent<SphereCollider>();
    sensorCollider->SetRadius(1.0f);
    sensorCollider->SetIsTrigger(true);
    auto* sensorProbe = sensor->AddComponent<TriggerProbe>();
    Steps(10);
    EXPECT_EQ(sensorProbe->count, 0); // its own body's box overlaps it all along

    body->GetTransform().SetPosition({0, -8, 0});
    Steps(60); // falls onto the floor and stays there, the sensor sunk into it
    // The floor's top is at -10, so the unit box rests with its centre at -9.5. The sensor reaches
    // down to -10.5 there, half a unit into the floor.
    EXPECT_NEAR(body->GetTransform().Position().y, -9.5f, 0.05f);
    EXPECT_EQ(sensorProbe->count, 1);
    EXPECT_EQ(sensorProbe->last, floor);
    // The body's object hears of the sensor's entry; the box landing on the floor is a contact
    // between solid colliders and adds none.
    EXPECT_EQ(bodyProbe->count, 1);
    EXPECT_EQ(floorProbe->count, 1);
    EXPECT_EQ(floorProbe->last, sensorCollider);
}

} // namespace
