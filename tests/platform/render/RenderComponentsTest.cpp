/*
 * Checks that render components are read correctly from template files. The fixture writes JSON to
 * a temporary directory and loads it with a new loader each time, returning the first template.
 * Tests then inspect the components on the template or on a copy instantiated from it, covering
 * shared meshes and materials, bone paths, particle settings and the fog flag. Malformed
 * descriptions go through LoadError, which turns the exception into text to search.
 */
#include "RenderTestFixture.h"

#include "platform/base/DataError.h"
#include "platform/render/MeshDescriptions.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/SceneLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace Engine;
namespace fs = std::filesystem;

namespace {

class RenderComponentsTest : public RenderTest {
protected:
    RenderComponentsTest() {
        RegisterRenderComponents();
        _root = fs::temp_directory_path() / ("fogshot-render-" + std::to_string(getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears anything left by an earlier run that had the same process id and was cut short
        // before its destructor.
        fs::remove_all(_root);
    }
    ~RenderComponentsTest() override { fs::remove_all(_root); }

    // Writes the text as a template file and returns the first template in it. The text may be a
    // single object or a list under "templates". A file that yields none makes at(0) throw
    // std::out_of_range, which LoadError does not catch.
    GameObject* LoadTemplate(const std::string& name, const std::string& text) {
        fs::create_directories(_root / "templates");
        std::ofstream(_root / "templates" / (name + ".json")) << text;
        // The loader lives for this call alone, while the templates it creates stay in the scene
        // and can be found there later.
        SceneLoader loader(scene, _root.string());
        return loader.LoadTemplates(name).at(0);
    }
    // Returns the DataError's message, or an empty string when the text loads without one, so a
    // search for the expected words then fails.
    std::string LoadError(const std::string& name, const std::string& text) {
        try {
            LoadTemplate(name, text);
        } catch (const DataError& e) {
            return e.what();
        }
        return "";
    }

    fs::path _root;
};

TEST_F(RenderComponentsTest, IdenticalDescriptionsShareOneMeshAndOneMaterial) {
    GameObject* t = LoadTemplate("Crates", R"json({"templates": [
        {"name": "A", "components": [{"type": "MeshRenderer",
            "Mesh": {"parts": [{"box": [1, 1, 1]}, {"cylinder": [0.1, 1], "position": [0, 1, 0], "submesh": 1}]},
            "Materials": ["#FF0000", {"color": "#0000FF80"}]}]},
        {"name": "B", "components": [{"type": "MeshRenderer",
            "Mesh": {"parts": [{"cylinder": [0.1, 1.0], "submesh": 1, "position": [0, 1.0, 0]}, {"box": [1, 1, 1]}]},
            "Materials": [[1, 0, 0], null]}]}]})json");
    (void)t;
    auto* a = scene.FindTemplate("A")->GetComponent<MeshRenderer>();
    auto* b = scene.FindTemplate("B")->GetComponent<MeshRenderer>();
    ASSERT_NE(a->GetMesh(), nullptr);
    EXPECT_EQ(a->GetMesh()->SubMeshCount(), 2);
    // Part order matters to the geometry, key order and number spelling do not.
    EXPECT_NE(a->GetMesh(), b->GetMesh());
    // "#FF0000" and [1, 0, 0] describe the same colour, so they resolve to one material object.
    EXPECT_EQ(a->SharedMaterials()[0], b->SharedMaterials()[0]);
    EXPECT_EQ(a->SharedMaterials()[0]->GetColor(), Color(1, 0, 0, 1));
    EXPECT_FALSE(a->SharedMaterials()[0]->Transparent());
    // The last two hex digits are alpha: 80 is 128 of 255, below full opacity, which makes the
    // material transparent.
    EXPECT_TRUE(a->SharedMaterials()[1]->Transparent());
    // A null entry keeps its slot, so later materials would still line up with their submeshes.
    EXPECT_EQ(b->SharedMaterials()[1], nullptr);

    GameObject* c = LoadTemplate("Again", R"json({"name": "C", "components": [{"type": "MeshRenderer",
        "Mesh": {"parts": [{"box": [1, 1.0, 1]}, {"position": [0, 1, 0], "submesh": 1, "cylinder": [0.1, 1]}]}}]})json");
    // C lists its parts in A's order, with keys rearranged and 1.0 for 1, so it gets A's mesh even
    // though another loader read it.
    EXPECT_EQ(c->GetComponent<MeshRenderer>()->GetMesh(), a->GetMesh());
}

TEST_F(RenderComponentsTest, SkinnedPartsFollowTheirBones) {
    GameObject* t = LoadTemplate("Puppet", R"json({"name": "Puppet", "children": [
        {"name": "Hips", "position": [0, 1, 0], "children": [{"name": "Head", "position": [0, 0.5, 0]}]},
        {"name": "Skin", "components": [{"type": "SkinnedMeshRenderer", "Bones": ["Hips", "Hips/Head"],
            "RootBone": "Hips", "Material": "#808080",
            "Mesh": {"parts": [{"box": 0.2, "bone": 0}, {"sphere": 0.1, "segments": 6, "bone": 1}]}}]}]})json");
    // Instantiated so that the bone checks show references pointing into the copy's hierarchy
    // rather than back at the template.
    GameObject* copy = scene.Instantiate(*t);
    auto* skin = copy->GetTransform().Find("Skin")->GetGameObject().GetComponent<SkinnedMeshRenderer>();
    ASSERT_EQ(skin->Bones().size(), 2u);
    // Bone paths are relative to the template's root, not to the Skin object that holds the
    // renderer.
    EXPECT_EQ(skin->Bones()[1], copy->GetTransform().Find("Hips/Head"));
    EXPECT_EQ(skin->RootBone(), copy->GetTransform().Find("Hips"));
    // The parts use bone indices 0 and 1, matching the two entries in Bones.
    EXPECT_EQ(skin->GetMesh()->BoneCount(), 2);
    std::vector<Matrix4x4> bones;
    skin->AppendBoneMatrices(bones);
    ASSERT_EQ(bones.size(), 2u);
    // Head sits 0.5 above Hips, which is at height 1, so the bone's origin lands at 1.5.
    EXPECT_NEAR((bones[1] * Vector4{0, 0, 0, 1}).y, 1.5f, 1e-5f);
}

TEST_F(RenderComponentsTest, ParticleRangesAndBurstsAreRead) {
    GameObject* t = LoadTemplate("Spark", R"json({"name": "Spark", "components": [{"type": "ParticleSystem",
        "Duration": 0.5, "Looping": false, "StartLifetime": [0.2, 0.4], "StartSpeed": 3, "SimulationSpace": "Local",
        "Bursts": [{"Time": 0, "Count": 12}]}]})json");
    // Read straight from the template, without making a copy.
    auto* p = t->GetComponent<ParticleSystem>();
    EXPECT_FLOAT_EQ(p->Duration(), 0.5f);
    EXPECT_FALSE(p->Looping());
    EXPECT_EQ(p->SimulationSpace(), ParticleSpace::Local);
    ASSERT_EQ(p->Bursts().size(), 1u);
    EXPECT_EQ(p->Bursts()[0].count, 12);
}

TEST_F(RenderComponentsTest, ACopyOfATemplateIsDrawnClearOfTheFogWhenTheTemplateIs) {
    GameObject* t = LoadTemplate("Clear", R"json({"name": "Clear", "components": [
        {"type": "MeshRenderer", "Mesh": {"box": 1}, "Fog": false},
        {"type": "SpriteRenderer", "Fog": false}, {"type": "TrailRenderer", "Fog": false},
        {"type": "ParticleSystem", "Fog": false}]})json");
    // The flag has to survive both reading and copying, and each of the four component types
    // carries its own.
    GameObject* copy = scene.Instantiate(*t);
    EXPECT_FALSE(copy->GetComponent<MeshRenderer>()->Fog());
    EXPECT_FALSE(copy->GetComponent<SpriteRenderer>()->Fog());
    EXPECT_FALSE(copy->GetComponent<TrailRenderer>()->Fog());
    EXPECT_FALSE(copy->GetComponent<ParticleSystem>()->Fog());
}

TEST_F(RenderComponentsTest, BadMeshesAndMaterialsNameTheFieldAndTheProblem) {
    struct Case {
        const char* component;
        const char* expected;
    };
    // The expected texts are fragments of the message. Nested fields are named by path, such as
    // Mesh.parts[0].box, and the bone case shows that a bone index is refused on a plain
    // MeshRenderer.
    const Case cases[] = {
        {R"("Mesh": {"pyramid": 1})", "field Mesh: unknown mesh key 'pyramid'"},
        {R"("Mesh": {"box": 1, "sphere": 1})", "one shape or 'parts'"},
        {R"("Mesh": {"capsule": [0.5]})", "expected [radius, height]"},
        {R"("Mesh": {"parts": [{"box": [1, -1, 1]}]})",
         "field Mesh.parts[0].box: expected three sizes above 0"},
        {R"("Mesh": {"box": 1, "bone": 2})", "unknown mesh key 'bone'"},
        {R"("Materials": ["#GG0000"])", "field Materials[0]"},
        {R"("Materials": [{"colour": "#FF0000"}])", "unknown material key 'colour'"},
    };
    int i = 0;
    for (const Case& c : cases) {
        // A separate name gives each case its own file, so the file named in the error can be tied
        // to the case that caused it.
        std::string name = "Bad" + std::to_string(i++);
        std::string error =
            LoadError(name, std::string(R"({"name": ")") + name +
                                R"(", "components": [{"type": "MeshRenderer", )" + c.component + "}]}");
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.component << " gave: " << error;
        EXPECT_NE(error.find(name + ".json"), std::string::npos) << error;
    }
}

} // namespace
