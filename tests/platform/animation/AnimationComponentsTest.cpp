/*
 * Checks how an Animator component is loaded from JSON: its controller is found by name, copies
 * share it, and an unknown name is reported as an error. Each test gets its own temporary folder,
 * filled with a clip, a controller that refers to the clip and a template that refers to the
 * controller, and loads the template through the scene loader.
 */
#include "AnimationFixture.h"

#include "platform/animation/AnimationComponents.h"
#include "platform/base/DataError.h"
#include "platform/scene/SceneLoader.h"
#include "platform/storage/Resources.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace Engine;
namespace fs = std::filesystem;

namespace {

class AnimationComponentsTest : public AnimationFixture {
protected:
    AnimationComponentsTest() {
        RegisterAnimationComponents();
        // Clears anything an earlier run left under the same name, so that only files written by
        // this test are found.
        fs::remove_all(_root);
        Write("animations/wave.json",
              R"({"length": 1, "bones": [{"name": "Arm", "rotation": [{"time": 0, "euler": [0, 45, 0]}]}]})");
        Write("animations/controllers/Waver.json", R"({"states": [{"name": "Wave", "clip": "wave"}]})");
    }
    ~AnimationComponentsTest() override { fs::remove_all(_root); }

    void Write(const std::string& relative, const std::string& text) {
        fs::create_directories((_root / relative).parent_path());
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before a loader reads it.
        std::ofstream(_root / relative) << text;
    }
    GameObject* Load(const std::string& name, const std::string& text) {
        Write("templates/" + name + ".json", text);
        SceneLoader loader(scene, _root.string());
        // The at() call throws on an empty result instead of handing back a bad pointer.
        return loader.LoadTemplates(name).at(0);
    }

    // The process id and the test's name keep tests that run side by side out of each other's
    // folders. It must stay declared before resources, which is built from it.
    fs::path _root =
        fs::temp_directory_path() / ("fogshot-animation-" + std::to_string(getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Resources resources{_root};
    Resources::Scope resourcesScope{resources};
};

TEST_F(AnimationComponentsTest, AnAnimatorNamesItsControllerAndCopiesShareIt) {
    GameObject* t = Load(
        "Rig", R"({"name": "Rig", "components": [{"type": "Animator", "Controller": "Waver", "Speed": 2}]})");
    GameObject* a = scene.Instantiate(*t);
    GameObject* b = scene.Instantiate(*t);
    auto* animator = a->GetComponent<Animator>();
    ASSERT_NE(animator->Controller(), nullptr);
    EXPECT_TRUE(animator->HasState("Wave"));
    EXPECT_FLOAT_EQ(animator->Speed(), 2.0f);
    // Comparing pointers shows that both copies use one controller object, not two equal ones.
    EXPECT_EQ(b->GetComponent<Animator>()->Controller(), animator->Controller());
}

TEST_F(AnimationComponentsTest, AMissingControllerIsAnErrorOfTheField) {
    // Stays empty if nothing is thrown, and then both searches below fail, so a silent load cannot
    // pass.
    std::string error;
    try {
        Load("Broken", R"({"name": "Broken", "components": [{"type": "Animator", "Controller": "Nobody"}]})");
    } catch (const DataError& e) {
        error = e.what();
    }
    EXPECT_NE(error.find("Broken.json"), std::string::npos) << error;
    EXPECT_NE(error.find("field Controller: controller 'Nobody'"), std::string::npos) << error;
}

} // namespace
