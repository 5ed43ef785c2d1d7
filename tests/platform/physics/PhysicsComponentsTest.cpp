/*
 * Feeds physics components through the JSON template loader and checks what comes out. Each test
 * gets its own temporary directory; Load writes the text there as a template file, reads it back
 * with a SceneLoader and returns the first object. One test instantiates the result and inspects
 * the copy, the other expects a DataError whose text points at the bad value. The component types
 * are registered before a test loads anything.
 */
#include "PhysicsFixture.h"

#include "platform/base/DataError.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/scene/SceneLoader.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace Engine;
namespace fs = std::filesystem;

namespace {

class PhysicsComponentsTest : public PhysicsTesting::PhysicsFixture {
protected:
    PhysicsComponentsTest() {
        RegisterPhysicsComponents();
        // Process id and test name keep parallel runs out of each other's files; the directory is
        // emptied first in case an earlier run left one behind.
        _root = fs::temp_directory_path() / ("fogshot-physics-" + std::to_string(getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_root);
        fs::create_directories(_root / "templates");
    }
    ~PhysicsComponentsTest() override { fs::remove_all(_root); }

    GameObject* Load(const std::string& name, const std::string& text) {
        // The unnamed stream closes at the end of this statement, so the text is written out
        // before the loader opens the file.
        std::ofstream(_root / "templates" / (name + ".json")) << text;
        SceneLoader loader(scene, _root.string());
        return loader.LoadTemplates(name).at(0);
    }

    fs::path _root;
};

TEST_F(PhysicsComponentsTest, ATemplatedChainKeepsItsSettingsAndItsJointsPointIntoEachCopy) {
    GameObject* t = Load("Chain", R"json({"name": "Chain", "components": [
        {"type": "Rigidbody", "Mass": 3, "IsKinematic": true, "Drag": 0.5},
        {"type": "BoxCollider", "Size": [0.4, 0.2, 0.2], "Center": [0, 0.1, 0]}], "children": [
        {"name": "Link", "position": [0, -0.5, 0], "components": [
            {"type": "Rigidbody", "Mass": 1},
            {"type": "CapsuleCollider", "Radius": 0.05, "Height": 0.5, "Direction": "Z", "IsTrigger": false},
            {"type": "CharacterJoint", "ConnectedBody": ".", "Axis": [1, 0, 0], "SwingAxis": [0, 0, 1],
             "TwistLimits": [-90, 10], "SwingLimits": [20, -30]},
            {"type": "HingeJoint", "ConnectedBody": null, "Limits": [-45, 45]}]}]})json");
    GameObject* copy = scene.Instantiate(*t);
    auto* root = copy->GetComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(root->Mass(), 3.0f);
    EXPECT_TRUE(root->IsKinematic());
    EXPECT_EQ(copy->GetComponent<BoxCollider>()->Center(), Vector3(0, 0.1f, 0));
    GameObject& link = copy->GetTransform().Find("Link")->GetGameObject();
    auto* capsule = link.GetComponent<CapsuleCollider>();
    EXPECT_EQ(capsule->Direction(), 2);
    EXPECT_FLOAT_EQ(capsule->Height(), 0.5f);
    auto* joint = link.GetComponent<CharacterJoint>();
    // The "." on Link's joint names the object above it. The body must be the copy's own, not the
    // template's.
    EXPECT_EQ(joint->ConnectedBody(), root);
    EXPECT_FLOAT_EQ(joint->LowTwistLimit(), -90.0f);
    EXPECT_FLOAT_EQ(joint->HighTwistLimit(), 10.0f);
    // The sign is dropped: -30 in the file gives a limit of 30.
    EXPECT_FLOAT_EQ(joint->Swing2Limit(), 30.0f);
    auto* hinge = link.GetComponent<HingeJoint>();
    EXPECT_EQ(hinge->ConnectedBody(), nullptr);
    // The file gives only Limits; that alone switches them on.
    EXPECT_TRUE(hinge->UseLimits());
    EXPECT_FLOAT_EQ(hinge->MaxLimit(), 45.0f);
}

TEST_F(PhysicsComponentsTest, BadValuesNameTheirField) {
    struct Case {
        const char* component;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"type": "Rigidbody", "Mass": 0})", "field Mass: expected a mass above 0"},
        {R"({"type": "CapsuleCollider", "Direction": "W"})", "field Direction"},
        {R"({"type": "SphereCollider", "Radius": -1})", "field Radius"},
        {R"({"type": "CharacterJoint", "TwistLimits": [30, -30]})", "field TwistLimits"},
        {R"({"type": "HingeJoint", "ConnectedBody": "Nowhere"})", "no object at path 'Nowhere'"},
    };
    // A fresh name per case gives each its own file, Bad0.json, Bad1.json and so on.
    int i = 0;
    for (const Case& c : cases) {
        std::string name = "Bad" + std::to_string(i++);
        // Stays empty when nothing is thrown, so the search below fails and the case is reported.
        std::string error;
        try {
            Load(name, R"({"name": ")" + name + R"(", "components": [)" + c.component + "]}");
        } catch (const DataError& e) {
            error = e.what();
        }
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.component << " gave: " << error;
    }
}

} // namespace
