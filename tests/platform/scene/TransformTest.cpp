/*
 * Checks the maths of Transform: how a child's world pose follows its parent, what reparenting
 * keeps, sibling order, Euler angles and conversions between local and world space. Each test
 * builds a small tree through the fixture's scene, sets local or world values and reads the other
 * side back. Most results are compared with a tolerance because they pass through rotations.
 */
#include "platform/scene/Transform.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public ::testing::Test {
protected:
    // The scene owns the object, so the returned reference is valid for as long as the object
    // stays in the scene.
    Transform& Make(const char* name, Transform* parent = nullptr) {
        return scene.CreateGameObject(name, parent)->GetTransform();
    }
    Scene scene;
    Scene::Scope scope{scene};
};

TEST_F(TransformTest, ChildWorldPoseFollowsParentTranslationRotationAndScale) {
    Transform& parent = Make("p");
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    Transform& child = Make("c", &parent);
    child.SetLocalPosition({0, 0, 1}); // parent forward is +X after yaw 90
    // The local point (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and moved by (10, 0,
    // 0).
    ExpectNear(child.Position(), {12, 0, 0});
    ExpectNear(child.Forward(), {1, 0, 0});
    ExpectNear(child.LossyScale(), {2, 2, 2});

    parent.SetPosition({0, 5, 0}); // cached world values must follow
    ExpectNear(child.Position(), {2, 5, 0});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseScaleIncludedOrTheLocalPose) {
    Transform& a = Make("a");
    a.SetPosition({1, 2, 3});
    a.SetEulerAngles({0, 45, 0});
    a.SetLocalScale({2, 2, 2});
    Transform& b = Make("b");
    b.SetPosition({4, 0, 0});
    b.SetEulerAngles({0, 30, 0});
    b.SetLocalScale({3, 3, 3});
    Transform& c = Make("c", &a);
    c.SetLocalPosition({0, 1, 0});

    Vector3 before = c.Position();
    Quaternion rotBefore = c.Rotation();
    // With true the world pose stays. c has a world scale of 2 and b has 3, so the local scale
    // must become 2/3.
    c.SetParent(&b, true);
    ExpectNear(c.Position(), before);
    EXPECT_LT(Quaternion::Angle(c.Rotation(), rotBefore), 0.01f);
    ExpectNear(c.LossyScale(), {2, 2, 2});

    c.SetParent(&a, false);
    // With false the local values stay instead, so the 2/3 from the previous step is still there
    // under a.
    ExpectNear(c.LocalScale(), {2.0f / 3.0f, 2.0f / 3.0f, 2.0f / 3.0f});
    ExpectNear(c.Position(), a.TransformPoint(c.LocalPosition()));
}

TEST_F(TransformTest, SiblingIndicesAreClampedToTheValidRange) {
    Transform& parent = Make("p");
    Transform& a = Make("a", &parent);
    Transform& b = Make("b", &parent);
    Transform& c = Make("c", &parent);
    struct Case {
        Transform* item;
        int requested;
        int expected;
    };
    // With three children the valid indices are 0 to 2, so -5 becomes 0 and 99 becomes 2. The
    // cases build on each other: the order goes c a b, then a b c, then b a c.
    for (Case k : {Case{&c, -5, 0}, Case{&c, 99, 2}, Case{&a, 1, 1}}) {
        k.item->SetSiblingIndex(k.requested);
        EXPECT_EQ(k.item->SiblingIndex(), k.expected);
    }
    EXPECT_EQ(parent.ChildCount(), 3);
    (void)b;
}

TEST_F(TransformTest, EulerAnglesReadBackAsWrittenWhileStillValid) {
    Transform& t = Make("t");
    // At a pitch of -90 a quaternion alone can't tell yaw from roll. Angles read back in the range
    // 0 to 360, so -90 appears as 270.
    t.SetEulerAngles({-90, 30, 0});
    ExpectNear(t.EulerAngles(), {270, 30, 0});
    t.SetEulerAngles({0, -45, 370});
    ExpectNear(t.EulerAngles(), {0, 315, 10});
    // Setting a rotation directly must replace the angles written before it, or the old (0, 315,
    // 10) would come back.
    t.SetRotation(Quaternion::Euler(0, 90, 0));
    ExpectNear(t.EulerAngles(), {0, 90, 0});
}

TEST_F(TransformTest, LookAtTurnsForwardToTheTarget) {
    Transform& t = Make("t");
    t.SetPosition({0, 0, 0});
    t.LookAt(Vector3{10, 0, 0});
    ExpectNear(t.Forward(), {1, 0, 0});
    ExpectNear(t.EulerAngles(), {0, 90, 0});
    // The target lies 5 down and 5 ahead, hence 45 degrees.
    t.LookAt(Vector3{0, -5, 5});
    EXPECT_NEAR(t.EulerAngles().x, 45.0f, 1e-3f) << "looking down is positive pitch";
}

TEST_F(TransformTest, PointsAndDirectionsRoundTrip) {
    Transform& t = Make("t");
    t.SetPosition({3, -1, 2});
    t.SetEulerAngles({10, 20, 30});
    // An uneven scale, together with a turn about all three axes, exposes an inverse that applies
    // its steps in the wrong order.
    t.SetLocalScale({1, 2, 3});
    Vector3 p{0.5f, 4, -2};
    ExpectNear(t.InverseTransformPoint(t.TransformPoint(p)), p);
    ExpectNear(t.InverseTransformDirection(t.TransformDirection(p)), p);
}

} // namespace
