/*
 * Checks the camera's conversions between screen and world space, and the render world's list of
 * cameras. The fixture adds one camera to the 540x960 screen scene. Most tests project points or
 * cast rays and compare them with the camera's transform, while the last one changes depth and
 * activity to see how the list responds.
 */
#include "platform/render/Camera.h"
#include "RenderTestFixture.h"
#include "platform/math/MathTestUtil.h"
#include "platform/render/RenderTexture.h"

using namespace Engine;
using MathTest::Near;

namespace {

class CameraTest : public RenderTest {
protected:
    CameraTest() {
        GameObject* o = scene.CreateGameObject("Camera");
        // An off-origin, turned pose makes a missing translation or rotation show up in the
        // conversions.
        o->GetTransform().SetPositionAndRotation({1, 2, -3}, Quaternion::Euler(20, 35, 0));
        camera = o->AddComponent<Camera>();
    }
    Camera* camera;
};

} // namespace

TEST_F(CameraTest, ScreenCentreRayIsTheForwardAxisFromTheNearPlane) {
    // Half of 540 by 960, the centre of the screen.
    Ray ray = camera->ScreenPointToRay({270, 480, 0});
    const Transform& t = camera->GetTransform();
    EXPECT_TRUE(Near(ray.direction, t.Forward()));
    EXPECT_TRUE(Near(ray.origin, t.Position() + t.Forward() * camera->NearClipPlane()));
}

TEST_F(CameraTest, WorldToScreenAndBackAgreeAcrossTheView) {
    struct Case {
        Vector3 screen;
    };
    // The third number is the distance in front of the camera, not a pixel coordinate.
    const Case cases[] = {{{0, 0, 5}}, {{540, 960, 12}}, {{100, 800, 0.5f}}, {{400, 30, 80}}};
    for (const Case& c : cases) {
        Vector3 world = camera->ScreenToWorldPoint(c.screen);
        EXPECT_TRUE(Near(camera->WorldToScreenPoint(world), c.screen, 2e-3f))
            << c.screen.x << ", " << c.screen.y;
        // The ray through the same pixel passes through that world point.
        Ray ray = camera->ScreenPointToRay(c.screen);
        // The ray starts on the near plane, so a point closer than that plane would give the
        // opposite direction. Even the case at depth 0.5 has to lie beyond it.
        Vector3 toPoint = world - ray.origin;
        EXPECT_TRUE(Near(toPoint.Normalized(), ray.direction, 1e-4f));
    }
}

TEST_F(CameraTest, ScreenEdgesFollowTheVerticalFieldOfViewAndTheAspect) {
    camera->GetTransform().SetPositionAndRotation(Vector3::Zero(), Quaternion::Identity());
    camera->SetFieldOfView(90);
    // At distance 1 a 90 degree view spans y in [-1, 1]; a portrait screen spans 540/960 of that in x.
    Vector3 topRight = camera->WorldToScreenPoint({540.0f / 960.0f, 1, 1});
    EXPECT_TRUE(Near(topRight, {540, 960, 1}, 1e-3f));
    EXPECT_LT(camera->WorldToScreenPoint({0, 0, -4}).z, 0.0f) << "behind the camera";
}

TEST_F(CameraTest, TargetTextureSetsThePixelSpace) {
    // The target replaces the screen as pixel space: 256 / 128 gives aspect 2, and the centre
    // moves to (128, 64).
    camera->SetTargetTexture(std::make_shared<RenderTexture>(256, 128));
    EXPECT_EQ(camera->PixelWidth(), 256);
    EXPECT_FLOAT_EQ(camera->Aspect(), 2.0f);
    EXPECT_TRUE(Near(camera->ScreenPointToRay({128, 64, 0}).direction, camera->GetTransform().Forward()));
    screen.SetSize(100, 100);
    EXPECT_EQ(camera->PixelHeight(), 128) << "the screen no longer matters";
}

TEST_F(CameraTest, WorldListsCamerasByDepthAndFindsTheMainOne) {
    auto addCamera = [&](const char* name, float depth) {
        Camera* c = scene.CreateGameObject(name)->AddComponent<Camera>();
        c->SetDepth(depth);
        return c;
    };
    Camera* preview = addCamera("Preview", 5);
    Camera* background = addCamera("Background", -2);
    camera->SetMain(true);
    // The fixture's camera keeps its default depth, which sorts between -2 and 5.
    EXPECT_EQ(world.Cameras(), (std::vector<Camera*>{background, camera, preview}));
    EXPECT_EQ(world.MainCamera(), camera);

    preview->SetDepth(-5);
    EXPECT_EQ(world.Cameras().front(), preview);
    // An inactive camera leaves the list, and no other camera takes over as the main one.
    camera->GetGameObject().SetActive(false);
    EXPECT_EQ(world.Cameras(), (std::vector<Camera*>{preview, background}));
    EXPECT_EQ(world.MainCamera(), nullptr);
}
