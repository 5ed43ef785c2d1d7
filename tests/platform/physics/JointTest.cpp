#include "PhysicsFixture.h"

#include "platform/physics/CharacterJoint.h"
#include "platform/physics/HingeJoint.h"

#include <vector>

using namespace Engine;
using PhysicsTesting::PhysicsFixture;

namespace {

class JointTest : public PhysicsFixture {
protected:
    // A kinematic root with two links stretched out along +x, each tied to the one before at the
    // point where they meet; the links are kinematic too, as an animated character's bones. Built as a
    // template, so the joints are copied with the chain and must tie the copy's own bodies.
    GameObject* ChainTemplate() {
        GameObject* root = scene.CreateTemplate("chain");
        auto* rootBody = root->AddComponent<Rigidbody>();
        rootBody->SetIsKinematic(true);
        root->AddComponent<BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
        Rigidbody* previous = rootBody;
        Transform* parent = &root->GetTransform();
        for (int i = 0; i < 2; ++i) {
            GameObject* link = scene.CreateGameObject("link" + std::to_string(i), parent);
            link->GetTransform().SetLocalPosition({i == 0 ? 0.6f : 1.0f, 0, 0});
            auto* box = link->AddComponent<BoxCollider>();
            box->SetSize({0.8f, 0.2f, 0.2f});
            Rigidbody* body = link->AddComponent<Rigidbody>();
            body->SetIsKinematic(true); // animated until it dies
            auto* joint = link->AddComponent<CharacterJoint>();
            joint->SetConnectedBody(previous);
            joint->SetAnchor({-0.5f, 0, 0}); // the link's near end
            joint->SetAxis({1, 0, 0});
            joint->SetSwingLimits(80.0f, 80.0f);
            previous = body;
            parent = &link->GetTransform();
        }
        return root;
    }
};

TEST_F(JointTest, AJointedChainFoldsUnderGravityButStaysConnected) {
    GameObject* templ = ChainTemplate();
    GameObject* a = scene.Instantiate(*templ, {0, 5, 0}, Quaternion::Identity());
    GameObject* b = scene.Instantiate(*templ, {0, 5, 10}, Quaternion::Identity());
    auto links = [](GameObject* chain) {
        Transform& root = chain->GetTransform();
        return std::vector<Rigidbody*>{root.Find("link0")->GetGameObject().GetComponent<Rigidbody>(),
                                       root.Find("link0/link1")->GetGameObject().GetComponent<Rigidbody>()};
    };
    // Kinematic, the chain is held where its transforms put it.
    Steps(10);
    EXPECT_EQ(a->GetTransform().Find("link0/link1")->Position(), Vector3(1.6f, 5, 0));
    for (GameObject* chain : {a, b})
        for (Rigidbody* link : links(chain)) link->SetIsKinematic(false);
    Steps(100);
    EXPECT_EQ(world.JointCount(), 4);

    for (GameObject* chain : {a, b}) {
        Transform& root = chain->GetTransform();
        Transform& first = *root.Find("link0");
        Transform& second = *root.Find("link0/link1");
        // Each copy's joints tie its own links: the first hangs from the root's side ...
        EXPECT_LT(first.Position().y, 5.0f - 0.2f);
        Vector3 firstJoint = first.TransformPoint({-0.5f, 0, 0});
        EXPECT_LT(Vector3::Distance(firstJoint, root.TransformPoint({0.1f, 0, 0})), 0.05f);
        // ... and the second from the first's end, folded at the joint rather than stretched out.
        Vector3 secondJoint = second.TransformPoint({-0.5f, 0, 0});
        EXPECT_LT(Vector3::Distance(secondJoint, first.TransformPoint({0.5f, 0, 0})), 0.05f);
        EXPECT_LT(second.Position().y, first.Position().y);
    }

    // Back to kinematic, the links stay where their transforms put them.
    for (Rigidbody* link : links(a)) link->SetIsKinematic(true);
    Vector3 held = a->GetTransform().Find("link0/link1")->Position();
    Steps(20);
    EXPECT_EQ(a->GetTransform().Find("link0/link1")->Position(), held);
}

TEST_F(JointTest, AHingeTurnsOnlyAboutItsAxis) {
    // A door hinged to the world at its left edge, pushed at its right edge.
    world.SetGravity(Vector3::Zero());
    Rigidbody* door = BoxBody("door", {0.5f, 0, 0}, {1, 2, 0.1f});
    auto* hinge = door->GetGameObject().AddComponent<HingeJoint>();
    hinge->SetAnchor({-0.5f, 0, 0});
    hinge->SetAxis({0, 1, 0});
    hinge->SetLimits(-45.0f, 45.0f);
    hinge->SetUseLimits(true);
    world.SyncTransforms();
    door->AddForceAtPosition({0, 0.5f, 1}, {1, 0, 0}, ForceMode::Impulse);
    Steps(100);

    Vector3 euler = door->GetTransform().EulerAngles();
    EXPECT_NEAR(Mathf::DeltaAngle(0.0f, euler.x), 0.0f, 1.0f);
    EXPECT_NEAR(Mathf::DeltaAngle(0.0f, euler.z), 0.0f, 1.0f);
    float yaw = std::fabs(Mathf::DeltaAngle(0.0f, euler.y));
    EXPECT_GT(yaw, 20.0f);
    EXPECT_LT(yaw, 50.0f);
    EXPECT_LT(Vector3::Distance(door->GetTransform().TransformPoint({-0.5f, 0, 0}), Vector3::Zero()), 0.02f);
}

} // namespace
