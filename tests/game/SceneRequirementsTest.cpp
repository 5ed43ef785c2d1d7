// A scene without a component the game needs but nobody references stops at start-up, naming it.
#include "game/SceneRequirements.h"

#include "platform/base/DataError.h"
#include "platform/storage/Resources.h"
#include "support/GameFixture.h"
#include "support/MainScene.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Each test gets its own temporary folder beside what GameFixture sets up, so an edited copy of
// the assets belongs to a single test.
class SceneRequirementsTest : public TestSupport::GameFixture {
protected:
    // The shipped assets with one component taken off one root object.
    fs::path AssetsWithout(const std::string& object, const std::string& type) {
        const fs::path shipped = Engine::Resources::FindRoot();
        // The whole tree is copied, not just the scene, so the result can stand in as an assets
        // root and the edit below stays away from the shipped files.
        fs::copy(shipped, folder.Path(), fs::copy_options::recursive);
        const fs::path scene = folder.Path() / "scenes" / "Main.json";
        // ordered_json keeps the keys in the order they were read, so the rewritten scene keeps
        // the shipped order and differs in content only by the component taken out.
        nlohmann::ordered_json json = nlohmann::ordered_json::parse(TestSupport::ReadFile(scene));
        for (auto& root : json["objects"]) {
            if (root["name"] != object) continue;
            auto& components = root["components"];
            for (auto it = components.begin(); it != components.end(); ++it)
                if ((*it)["type"] == type) {
                    // Erasing invalidates the iterator, so the loop has to end here. One component
                    // of the type goes per matching object; a second of the same type would stay
                    // and the scene could still pass.
                    components.erase(it);
                    break;
                }
        }
        TestSupport::WriteFile(scene, json.dump(2));
        return folder.Path();
    }

    TestSupport::TempDir folder;
};

TEST_F(SceneRequirementsTest, TheShippedSceneHasEverythingTheGameNeeds) {
    // This is the baseline for the cases below: the untouched scene passes, so an error there
    // comes from the component that was removed.
    EXPECT_NO_THROW(Game::CheckGameScene(TestSupport::LoadMainScene(GetScene()), "Main.json"));
}

struct Missing {
    const char* object;
    const char* type;
};

class SceneRequirementsMissingTest : public SceneRequirementsTest,
                                     public ::testing::WithParamInterface<Missing> {};

TEST_P(SceneRequirementsMissingTest, IsADataErrorNamingTheFileAndTheComponent) {
    const Missing& c = GetParam();
    const fs::path assets = AssetsWithout(c.object, c.type);
    try {
        Game::CheckGameScene(TestSupport::LoadMainScene(GetScene(), assets), "Main.json");
        // Reached only when nothing was thrown. A misspelt object or type in the table also ends
        // here, because AssetsWithout then removes nothing and the scene stays complete.
        ADD_FAILURE() << c.object << " without " << c.type << " was accepted";
    } catch (const Engine::DataError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("Main.json"), std::string::npos) << message;
        EXPECT_NE(message.find(c.type), std::string::npos) << message;
    }
}

// Each pair is a root object's name and the type taken off it, and makes a test of its own, so one
// missing check does not hide another.
INSTANTIATE_TEST_SUITE_P(
    EachComponent, SceneRequirementsMissingTest,
    ::testing::Values(Missing{"Game", "GameView"}, Missing{"Game", "GameStartBehaviour"},
                      Missing{"Level", "LevelView"}, Missing{"Level", "EffectView"},
                      Missing{"Level", "BulletsModuleView"}, Missing{"Level", "ArmorModuleView"},
                      Missing{"Level", "RocketsModuleView"}, Missing{"Level", "TrafficView"},
                      Missing{"Level", "ExclamationMarkModuleView"}, Missing{"Level", "HintModuleView"}));

} // namespace
