/*
 * Checks where the orbit component puts a camera relative to a target, in a headless runtime with
 * a small config parsed from rows in memory. The first test covers the two immediate placements
 * and the switching on and off by target; the second steps the runtime and calls the follow step
 * by hand, frame by frame. Expected positions are worked out from the target's pose and the
 * config's distance and height.
 */
#include "ui/CameraOrbit.h"

#include "game/config/GameConfig.h"
#include "platform/app/Runtime.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include "game/GameTestUtil.h"

#include <gtest/gtest.h>

namespace {

using Engine::Vector3;

// Compares by straight-line distance rather than per component, and prints both points on failure.
testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    if (Vector3::Distance(actual, expected) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") expected (" << expected.x << ", "
           << expected.y << ", " << expected.z << ")";
}

class CameraOrbitTest : public ::testing::Test {
protected:
    CameraOrbitTest() {
        Engine::GameObject* cameraObject = runtime->GetScene().CreateGameObject("MainCamera");
        camera = cameraObject->AddComponent<Engine::Camera>();
        // A value other than the 60 degrees expected later, so those checks prove that the orbit
        // sets the field of view.
        camera->SetFieldOfView(30.0f);
        orbit = cameraObject->AddComponent<Game::UI::CameraOrbit>();
        orbit->SetCamera(camera);
        target = &runtime->GetScene().CreateGameObject("Sniper")->GetTransform();
    }
    Engine::Transform& CameraTransform() { return camera->GetTransform(); }

    // Member initialisers run before the constructor's body, so the runtime's scene exists when
    // the body creates objects in it.
    std::unique_ptr<Engine::Runtime> runtime = Engine::Runtime::CreateHeadless(0);
    // The header row names the columns and the second row gives the values: distance 2, height
    // offset 1.5, level count 3.
    Game::Config::GameConfig config = Game::Config::GameConfig::Parse(
        GameTest::ValueRange(
            {{"DistanceCamera", "CameraYOffset", "MaxLevelProgressCount"}, {"2", "1.5", "3"}}),
        GameTest::ValueRange({GameTest::LevelRow()}));
    Engine::Camera* camera = nullptr;
    Game::UI::CameraOrbit* orbit = nullptr;
    Engine::Transform* target = nullptr;
};

TEST_F(CameraOrbitTest, PlacementsStandBehindTheTargetAlongItsPitchAndYaw) {
    target->SetPosition({1, 0, 2});
    target->SetEulerAngles({0, 90, 0}); // facing +x
    orbit->Init(*target, config);
    // Facing +x, two units behind the target's x of 1 is -1; the height is 0 + 1.5 and z stays 2.
    EXPECT_TRUE(Near(CameraTransform().Position(), {1 - 2, 1.5f, 2}))
        << "DistanceCamera behind, CameraYOffset up";
    EXPECT_TRUE(Near(CameraTransform().Forward(), {1, 0, 0}));
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 60.0f);

    // Set back to 30 so that the next check tests this second placement and not what the first
    // left behind.
    camera->SetFieldOfView(30.0f);
    target->SetEulerAngles({0, 180, 0}); // facing -z
    // Here the distance is the argument and the height is the class's constant, not the config's 2
    // and 1.5. Facing -z, behind means +z, so z is 2 + 0.7 = 2.7.
    orbit->InitForState(*target, config, 0.7f);
    EXPECT_TRUE(Near(CameraTransform().Position(), {1, Game::UI::CameraOrbit::kCameraHeight, 2 + 0.7f}));
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 60.0f);

    // A null target switches the component off, and a real one switches it on again.
    orbit->SetTarget(nullptr);
    EXPECT_FALSE(orbit->Enabled());
    orbit->SetTarget(target);
    EXPECT_TRUE(orbit->Enabled());
}

TEST_F(CameraOrbitTest, AFollowStepTurnsAtOnceAndMovesAtTheCappedSpeedWithoutOvershooting) {
    // With f = 0 and u = -kCameraHeight the wanted point is the target itself, 10 units ahead.
    target->SetPosition({0, 0, 10});
    const float dt = static_cast<float>(Engine::Runtime::kHeadlessFrameSeconds);
    // The clock has to step first, because the follow step takes its delta time from the frame and
    // not from an argument.
    runtime->Step(dt);
    // The roll of 45 is passed in to show that it is dropped. With s = 1 the speed is 10 units a
    // second, so one frame moves the camera 10 x dt along z, whatever way it now faces.
    orbit->ApplyRotateAndPosition(*target, {10, 30, 45}, config, 1.0f, 0.0f,
                                  -Game::UI::CameraOrbit::kCameraHeight);
    EXPECT_TRUE(Near(CameraTransform().EulerAngles(), {10, 30, 0}, 1e-3f))
        << "the rotation follows at once, no roll";
    EXPECT_TRUE(Near(CameraTransform().Position(), {0, 0, (1 + 9) * dt}))
        << "(s + 9) x delta time along the line";
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 60.0f);

    // Ten units at 10 units a second take one second, so the loop must run longer than that; with
    // frames of 1/60 s, 71 steps in all last about 1.18 s. The bound is checked on each frame
    // because a camera that overshot and came back would still pass the final check.
    for (int frame = 0; frame < 70; ++frame) {
        runtime->Step(dt);
        orbit->ApplyRotateAndPosition(*target, {0, 0, 0}, config, 1.0f, 0.0f,
                                      -Game::UI::CameraOrbit::kCameraHeight);
        ASSERT_LE(CameraTransform().Position().z, 10.0f + 1e-4f) << "never past the wanted point";
    }
    EXPECT_TRUE(Near(CameraTransform().Position(), {0, 0, 10}));
}

} // namespace
