/*
 * Runs clip and controller data through AnimationLoader twice over: once from the shipped sample
 * files, to see them play on a small rig, and once from short JSON strings that must be refused.
 * The bad-data cases share one pattern: parse, fail the test if nothing is thrown, then compare
 * the AnimationDataError text with the expected file and field. Clip strings go through a static
 * call, while controller strings need a loader with a real assets root, since their states refer
 * to clips on disk.
 */
#include "platform/animation/AnimationLoader.h"

#include "AnimationFixture.h"

#include <cstdlib>
#include <filesystem>
#include <string>

using Engine::AnimationDataError;
using Engine::AnimationLoader;
using Engine::Animator;

namespace {
using AnimationData = AnimationFixture;

// The test runner sets FOGSHOT_ASSETS; run by hand, look upwards for the assets folder.
std::filesystem::path AssetsRoot() {
    if (const char* env = std::getenv("FOGSHOT_ASSETS")) return env;
    // From /work/build/tests this tries that folder, then /work/build, then /work, and stops at
    // the first one holding assets/animations.
    for (auto dir = std::filesystem::current_path(); !dir.empty(); dir = dir.parent_path()) {
        if (std::filesystem::exists(dir / "assets" / "animations")) return dir / "assets";
        // The parent of a root path is the root itself, so without this check the loop would go on
        // forever when no assets folder is found.
        if (dir == dir.parent_path()) break;
    }
    // Nothing was found, so a relative path is returned and the failure shows up later, when a
    // test loads a file.
    return "assets";
}
} // namespace

TEST_F(AnimationData, TheSampleControllerPlaysOnARig) {
    AnimationLoader loader(AssetsRoot());
    auto controller = loader.LoadController("sample");
    ASSERT_EQ(controller->StateCount(), 3);
    EXPECT_EQ(controller->State(controller->DefaultState()).name, "Aiming");
    // FindState gives an index, and next is an index into the same list, so both go back through
    // State to reach a name.
    const Engine::AnimatorState& shoot = controller->State(controller->FindState("Shoot"));
    EXPECT_EQ(controller->State(shoot.next).name, "Aiming");
    EXPECT_FLOAT_EQ(shoot.transitionDuration, 0.2f);
    EXPECT_FLOAT_EQ(controller->State(controller->FindState("Walk")).speed, 1.25f);
    // Compares the pointers, not the contents: a second load of the clip has to return the object
    // that state 0 already holds.
    EXPECT_EQ(loader.LoadClip("sample_aim"), controller->State(0).clip); // read once, shared

    // The sample rig: Unit > Spine > Arm > Gun.
    Engine::Transform* spine = &scene.CreateGameObject("Spine", &unit->GetTransform())->GetTransform();
    Engine::Transform* sampleArm = &scene.CreateGameObject("Arm", spine)->GetTransform();
    Engine::Transform* gun = &scene.CreateGameObject("Gun", sampleArm)->GetTransform();
    auto* animator = unit->AddComponent<Animator>(controller);
    animator->Play("Shoot");
    animator->Evaluate(0.1f);
    EXPECT_NEAR(gun->LocalPosition().z, 0.4f, 1e-5f);
    // Shoot has now run for 0.5 s in total, and its built-in transition back to Aiming must have
    // begun.
    animator->Evaluate(0.4f);
    EXPECT_TRUE(animator->NextStateInfo().IsName("Aiming"));
}

TEST_F(AnimationData, BadDataNamesTheFileAndTheField) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The first number, 1e400, does not even fit a double and fails as JSON; 1e300 does fit, so it
    // gets past the JSON parse and is refused at its own field.
    const Case clips[] = {
        {"{", "clip.json: not valid JSON"},
        {R"({"length": 1e400, "bones": []})", "clip.json: not valid JSON"},
        {R"({"length": 1e300, "bones": [{"name": "Arm", "rotation": [{"time": 0, "euler": [0, 0, 0]}]}]})",
         "clip.json: length: the number is out of range"},
        {R"({"loop": true})", "clip.json: bones: missing"},
        {R"({"bones": [{"name": "Arm", "rotation": [{"time": 0, "euler": [0, 0, 0]}]}]})",
         "clip.json: length: must be positive"},
        {R"({"bones": [{"name": "Arm", "rotation": [{"time": 0.5, "euler": [0, 0, 0]}, {"time": 0.2, "euler": [0, 0, 0]}]}]})",
         "clip.json: bones[0].rotation[1].time: keys must come in time order"},
        {R"({"bones": [{"name": "Arm", "rotation": [{"time": 0, "euler": [0, 0]}]}]})",
         "clip.json: bones[0].rotation[0].euler: expected 3 numbers"},
        {R"({"bones": [{"name": "Arm", "position": [{"time": "0", "value": [0, 0, 0]}]}]})",
         "clip.json: bones[0].position[0].time: expected a number"},
        {R"({"bones": [{"name": "Arm", "rotaton": []}]})", "clip.json: bones[0].rotaton: unknown field"},
        {R"({"length": 1, "bones": [{"name": "Arm"}]})",
         "clip.json: bones[0]: a bone needs rotation or position keys"},
    };
    for (const Case& c : clips) {
        try {
            AnimationLoader::ParseClip(c.text, "clip", "clip.json");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const AnimationDataError& e) {
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test: the message may go on after the expected text.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }

    // The sample_aim clip named below has to load from here, or the cases would stop at the clip
    // instead of at the fault they are about.
    AnimationLoader loader(AssetsRoot());
    // A state without a name goes by its clip's name, which is why two unnamed states on
    // sample_aim count as a duplicate.
    const Case controllers[] = {
        {R"({"states": []})", "controller.json: states: a controller needs at least one state"},
        {R"({"states": [{"clip": "sample_aim", "next": {"state": "Nowhere"}}]})",
         "controller.json: states[0].next.state: no state named 'Nowhere'"},
        {R"({"states": [{"clip": "sample_aim"}], "default": "Walk"})",
         "controller.json: default: no state named 'Walk'"},
        {R"({"states": [{"clip": "sample_aim"}, {"clip": "sample_aim"}]})",
         "controller.json: states[1].name: state 'sample_aim' is listed twice"},
    };
    for (const Case& c : controllers) {
        try {
            loader.ParseController(c.text, "controller.json");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const AnimationDataError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
    try {
        loader.ParseController(R"({"states": [{"clip": "no_such_clip"}]})", "controller.json");
        ADD_FAILURE() << "a missing clip file was accepted";
    } catch (const AnimationDataError& e) {
        // The file name may come after a folder path, so the text is looked for anywhere in the
        // message and not just at its start.
        EXPECT_NE(std::string(e.what()).find("no_such_clip.json: cannot be read"), std::string::npos)
            << e.what();
    }
}
