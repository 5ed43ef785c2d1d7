/*
 * Renders small scenes and checks chosen pixels against expected colours, and in places the
 * runner's draw statistics as well. All tests but the first use flat light, so a surface's own
 * colour can be expected at the pixel where a world point lands. Each test adds a camera, places
 * its objects, renders, and then projects world points through that same camera to find the pixels
 * to read. The statistics describe the latest render, so they are read before the next one.
 */
#include "GlTestFixture.h"
#include "platform/math/Mathf.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using namespace Engine;

namespace {

// Unlit: a surface shows exactly its colour, so pixels can be checked by value.
class FlatLightTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // White ambient light times a surface colour is that colour, and black direct light adds
        // nothing to it. These come after the base set-up so that nothing set there replaces them.
        globals.SetColor("_AmbientColor", Color::White());
        globals.SetColor("_LightColor", Color::Black());
    }
};

} // namespace

TEST_F(GlTest, CopiesOfOneMeshGoOutInOneDrawCallWhateverTheirColours) {
    AddCamera({0, 10, -20}, {0, 0, 0});
    MeshPtr box = Primitives::Box();
    MeshPtr sphere = Primitives::Sphere();
    // Fifteen columns by ten rows: copy 37 is in column 7 and row 2, so it stands at x 0, z -3.
    // Red rises and blue falls with the index, which gives each copy a colour of its own.
    for (int i = 0; i < 150; ++i)
        AddMesh(box, {i / 150.0f, 0.5f, 1.0f - i / 150.0f},
                {float(i % 15) - 7.0f, 0.0f, float(i / 15) - 5.0f});
    for (int i = 0; i < 30; ++i) AddMesh(sphere, Color::White(), {float(i) - 15.0f, 2.0f, 0.0f});

    PixelImage image = Render();
    const RenderStats& stats = runner->LastFrameStats();
    // Two meshes make two calls. The copies share one mesh pointer, and their colours must not
    // split the batch.
    EXPECT_EQ(stats.drawCalls, 2);
    // The triangle count covers every copy drawn, not each mesh once. The casts make the products
    // 64 bits wide.
    EXPECT_EQ(stats.triangles, 150 * static_cast<std::int64_t>(box->TriangleCount()) +
                                   30 * static_cast<std::int64_t>(sphere->TriangleCount()));
    EXPECT_GT(image.DistinctColors(), 100u) << "every copy keeps its own colour";
}

TEST_F(FlatLightTest, SkinnedPartsFollowTheirBonesAndCharactersShareDrawCalls) {
    Camera* camera = AddCamera({0, 0, -12}, {0, 0, 0});
    MeshBuilder builder;
    // The box belongs to material 0 and bone 0, the sphere to material 1 and bone 1. The identity
    // matrices leave both shapes centred on their bone's origin, so each is drawn right where its
    // bone stands.
    builder.Add(*Primitives::Box(), Matrix4x4::Identity(), 0, 0);
    builder.Add(*Primitives::Sphere(), Matrix4x4::Identity(), 1, 1);
    MeshPtr body = builder.Build("Body");
    auto red = std::make_shared<Material>("Body", Color::Red());
    auto green = std::make_shared<Material>("Head", Color::Green());

    // Each character gets its own bones but shares the mesh and both materials, which is what lets
    // the characters be drawn together. The head bone is returned so that the test can move it.
    auto character = [&](Vector3 at) {
        GameObject* unit = scene.CreateGameObject("Unit");
        unit->GetTransform().SetPosition(at);
        GameObject* hips = scene.CreateGameObject("Hips", &unit->GetTransform());
        GameObject* head = scene.CreateGameObject("Head", &hips->GetTransform());
        head->GetTransform().SetLocalPosition({0, 1.5f, 0});
        auto* skin = unit->AddComponent<SkinnedMeshRenderer>();
        skin->SetMesh(body);
        skin->SetBones({&hips->GetTransform(), &head->GetTransform()});
        skin->SetMaterials({red, green});
        return head;
    };
    GameObject* head = character({-2, 0, 0});
    // The other nine stand in a grid with x from 0.5 to 3.1 and y from -2.5 down to -7.3, away
    // from the points probed on the first character.
    for (int i = 0; i < 9; ++i) character({0.5f + (i % 3) * 1.3f, -2.5f - (i / 3) * 2.4f, 0.0f});

    PixelImage before = Render();
    EXPECT_EQ(runner->LastFrameStats().drawCalls, 2) << "one call a part, for all ten characters";
    EXPECT_TRUE(Close(PixelAtWorld(before, *camera, {-2, 0, 0}), Color::Red()));
    EXPECT_TRUE(Close(PixelAtWorld(before, *camera, {-2, 1.5f, 0}), Color::Green()));

    // The position is relative to the hips at (-2, 0, 0), so the head moves to (-0.4, 1, 0) in the
    // world and leaves its old place at (-2, 1.5, 0) empty.
    head->GetTransform().SetLocalPosition({1.6f, 1.0f, 0});
    PixelImage after = Render();
    EXPECT_TRUE(Close(PixelAtWorld(after, *camera, {-0.4f, 1.0f, 0}), Color::Green()))
        << "the head went with its bone";
    EXPECT_FALSE(Close(PixelAtWorld(after, *camera, {-2, 1.5f, 0}), Color::Green()));
}

TEST_F(FlatLightTest, CamerasDrawInDepthOrderWithTheirClearFlagsAndTargets) {
    constexpr int kPreviewLayer = 5, kOverlayLayer = 6;
    Camera* main = AddCamera({0, 0, -10}, {0, 0, 0});
    main->SetClearFlags(CameraClearFlags::SolidColor);
    main->SetBackgroundColor({0.1f, 0.1f, 0.4f});
    // The main camera leaves out both special layers, so green or blue in the picture can only
    // have come by way of the other two cameras.
    main->SetCullingMask(~(LayerMask::Of(kPreviewLayer) | LayerMask::Of(kOverlayLayer)));
    AddMesh(Primitives::Box(), Color::Red(), {0, 0, 0}, {}, {3, 3, 3});

    // A later camera that keeps the colour and clears only depth draws over everything.
    Camera* overlay = AddCamera({0, 0, -10}, {0, 0, 0});
    overlay->SetMain(false);
    overlay->SetDepth(1);
    overlay->SetClearFlags(CameraClearFlags::Depth);
    overlay->SetCullingMask(LayerMask::Of(kOverlayLayer));
    // This box lies at z 5, behind the red one, which spans z -1.5 to 1.5. It shows only if the
    // main camera's depth values were cleared before it was drawn.
    AddMesh(Primitives::Box(), Color::Green(), {0, 0, 5}, {}, {1, 1, 1})
        ->GetGameObject()
        .SetLayer(kOverlayLayer);

    // An earlier camera into a texture, which a UI image in the lower-left corner shows.
    auto preview = std::make_shared<RenderTexture>(128, 128, "Preview");
    Camera* previewCamera = AddCamera({100, 0, -5}, {100, 0, 0});
    previewCamera->SetMain(false);
    // The lower depth makes this camera draw before the main one, so the texture is already filled
    // when the UI image shows it.
    previewCamera->SetDepth(-1);
    previewCamera->SetTargetTexture(preview);
    previewCamera->SetClearFlags(CameraClearFlags::SolidColor);
    previewCamera->SetBackgroundColor(Color::Yellow());
    previewCamera->SetCullingMask(LayerMask::Of(kPreviewLayer));
    AddMesh(Primitives::Box(), Color::Blue(), {100, 0, 0}, {}, {1, 1, 1})
        ->GetGameObject()
        .SetLayer(kPreviewLayer);

    GameObject* canvasObject = scene.CreateGameObject("Canvas");
    auto* canvas = canvasObject->AddComponent<Canvas>();
    canvas->SetScaleMode(CanvasScaleMode::ConstantPixelSize);
    GameObject* picture = scene.CreateGameObject("Preview", &canvasObject->GetTransform());
    auto* rect = picture->AddComponent<RectTransform>();
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0, 0});
    // The 128-pixel texture is stretched over the screen's lower-left 200 by 200 pixels. Its
    // middle, with the blue box, is then at (100, 100), its clear colour shows near the corner at
    // (5, 195), and (260, 100) is outside it.
    rect->SetSizeDelta({200, 200});
    picture->AddComponent<Image>()->SetTexture(preview);

    PixelImage image = Render();
    EXPECT_TRUE(Close(PixelAt(image, 400, 900), {0.1f, 0.1f, 0.4f})) << "the main camera's clear";
    // A point near the corner of the red box's front face, clear of the small green box that is
    // drawn over the middle.
    EXPECT_TRUE(Close(PixelAtWorld(image, *main, {1.2f, 1.2f, -1.5f}), Color::Red()));
    EXPECT_TRUE(Close(PixelAtWorld(image, *main, {0, 0, 5}), Color::Green()))
        << "drawn by the depth-only camera over the nearer red box";
    EXPECT_TRUE(Close(PixelAt(image, 100, 100), Color::Blue())) << "the preview's box, in the UI image";
    EXPECT_TRUE(Close(PixelAt(image, 5, 195), Color::Yellow())) << "the preview's own clear colour";
    EXPECT_TRUE(Close(PixelAt(image, 260, 100), {0.1f, 0.1f, 0.4f}));
    EXPECT_FALSE(Close(PixelAtWorld(image, *main, {100, 0, 0}), Color::Blue()))
        << "the preview camera draws only into its texture";
}

TEST_F(FlatLightTest, TransparentSurfacesBlendOverWhatLiesBehind) {
    Camera* camera = AddCamera({0, 0, -10}, {0, 0, 0});
    AddMesh(Primitives::Box(), Color::Red(), {0, 0, 2}, {}, {6, 6, 1});
    MeshRenderer* glass = AddMesh(Primitives::Box(), {1, 1, 1, 0.5f}, {0, 0, 0}, {}, {2, 2, 0.1f});
    glass->GetMaterial()->SetTransparent(true);

    PixelImage image = Render();
    // Half white over red: red stays 0.5 + 0.5 = 1, while green and blue get 0.5 from the glass
    // and nothing from behind it.
    EXPECT_TRUE(Close(PixelAtWorld(image, *camera, {0, 0, 0}), {1.0f, 0.5f, 0.5f}));
    // The glass reaches only 1 unit from the centre, so this point on the red box's front face is
    // seen without it.
    EXPECT_TRUE(Close(PixelAtWorld(image, *camera, {2, 2, 1.5f}), Color::Red()));
}

TEST_F(FlatLightTest, FogHidesWhatLiesPastTheWallAndThinsTowardsTheCentre) {
    Camera* camera = AddCamera({0, 12, -16}, {0, 0, 0});
    camera->SetFieldOfView(70);
    SetFog(0, 0, 4);
    // Has to equal the fog colour in use, because the amounts below are found by dividing by its
    // red channel.
    Color fog = {0.78f, 0.81f, 0.85f};
    struct Case {
        Vector3 at;
        float minFog, maxFog;
    };
    // The wall runs from the radius (4) to the radius plus the distance (2).
    const Case cases[] = {{{0, 0.5f, 0}, 0.0f, 0.02f},
                          {{3.5f, 0.5f, 0}, 0.05f, 0.4f},
                          {{5.0f, 0.5f, 0}, 0.4f, 0.9f},
                          {{-7.0f, 0.5f, 0}, 1.0f, 1.0f}};
    for (const Case& c : cases) AddMesh(Primitives::Box(), Color::Black(), c.at, {}, {0.8f, 0.8f, 0.8f});

    PixelImage image = Render();
    for (const Case& c : cases) {
        // The boxes are 0.8 wide, so their front face is 0.4 from the centre; 0.41 puts the point
        // just before the face that looks towards the camera.
        Vector3 front = c.at + Vector3{0, 0, -0.41f};
        Color pixel = PixelAtWorld(image, *camera, front);
        // Black shaded towards the fog colour: the red channel tells how much fog there is.
        float amount = pixel.r / fog.r;
        // The slack of 0.02 lets the bounds of exactly 0 and 1 survive small rounding in the pixel
        // values.
        EXPECT_GE(amount, c.minFog - 0.02f) << "box at x " << c.at.x;
        EXPECT_LE(amount, c.maxFog + 0.02f) << "box at x " << c.at.x;
    }
    EXPECT_TRUE(Close(PixelAt(image, 3, 957), fog)) << "a skybox camera clears to the fog";
}

// Things in the sky above the fog (the helicopter, its rocket and passengers) are drawn clear of it
// wherever they are: meshes, skinned or not, sprites, particles and trails alike.
TEST_F(FlatLightTest, WhatIsDrawnAboveTheFogKeepsItsColourPastTheWall) {
    Camera* camera = AddCamera({0, 12, -16}, {0, 0, 0});
    camera->SetFieldOfView(70);
    // Over a black clear, fog colour at the left box has to come from the box itself and not from
    // the background.
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Color::Black());
    SetFog(0, 0, 4);
    const Color fog = {0.78f, 0.81f, 0.85f};
    // Both boxes stand 7 units from the centre, past the wall's outer edge at 6, so only the fog
    // setting can make them differ.
    MeshRenderer* inFog = AddMesh(Primitives::Box(), Color::Red(), {-7.0f, 0.5f, 0}, {}, {0.8f, 0.8f, 0.8f});
    MeshRenderer* above = AddMesh(Primitives::Box(), Color::Red(), {7.0f, 0.5f, 0}, {}, {0.8f, 0.8f, 0.8f});
    above->SetFog(false);
    ASSERT_TRUE(inFog->Fog()) << "the fog takes part by default";

    GameObject* sign = scene.CreateGameObject("Sign");
    sign->GetTransform().SetPosition({-2, 3, 8});
    auto* sprite = sign->AddComponent<SpriteRenderer>();
    sprite->SetColor(Color::Green());
    sprite->SetSize({1.5f, 1.5f});
    sprite->SetBillboard(true);
    sprite->SetFog(false);

    GameObject* rocket = scene.CreateGameObject("Rocket");
    auto* trail = rocket->AddComponent<TrailRenderer>();
    trail->SetWidths(0.6f, 0.6f);
    trail->SetColors(Color::Blue(), Color::Blue());
    trail->SetMinVertexDistance(0.05f);
    trail->SetFog(false);
    // Each position is set before its sample, which is passed nothing but a time. Eleven samples
    // 0.4 apart run from x 1 to x 5, well over the minimum vertex distance, and the sixth is at x
    // 3, where the trail is checked.
    for (int i = 0; i <= 10; ++i) {
        rocket->GetTransform().SetPosition({1.0f + 0.4f * i, 3, 8});
        trail->Sample(0.01f * i);
    }

    PixelImage image = Render();
    EXPECT_TRUE(Close(PixelAtWorld(image, *camera, {-7.0f, 0.5f, -0.41f}), fog)) << "a box in the fog";
    EXPECT_TRUE(Close(PixelAtWorld(image, *camera, {7.0f, 0.5f, -0.41f}), Color::Red())) << "a box above it";
    EXPECT_TRUE(Close(PixelAtWorld(image, *camera, {-2, 3, 8}), Color::Green())) << "a sprite above it";
    EXPECT_TRUE(Close(PixelAtWorld(image, *camera, {3, 3, 8}), Color::Blue())) << "a trail above it";
}

TEST_F(FlatLightTest, SpritesParticlesAndTrailsDraw) {
    Camera* camera = AddCamera({0, 0, -10}, {0, 0, 0});
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Color::Black());

    GameObject* sign = scene.CreateGameObject("Sign");
    sign->GetTransform().SetPosition({-2, 2, 0});
    auto* sprite = sign->AddComponent<SpriteRenderer>();
    sprite->SetColor(Color::Green());
    sprite->SetSize({1.5f, 1.5f});
    sprite->SetBillboard(true);

    GameObject* effect = scene.CreateGameObject("Sparks");
    effect->GetTransform().SetPosition({2, 2, 0});
    auto* sparks = effect->AddComponent<ParticleSystem>();
    // With no steady emission and no speed, the only particles are the 20 emitted below, and they
    // stay where they appear.
    sparks->SetEmissionRate(0.0f);
    sparks->SetStartSpeed(0.0f);
    sparks->SetStartSize(1.0f);
    sparks->SetStartColor(Color::White());
    sparks->Emit(20);

    GameObject* bullet = scene.CreateGameObject("Bullet");
    auto* trail = bullet->AddComponent<TrailRenderer>();
    trail->SetWidths(0.5f, 0.5f);
    trail->SetColors(Color::Red(), Color::Red());
    trail->SetMinVertexDistance(0.05f);
    // The trail runs from x -3 to 3 at y -2. It is 0.5 wide, so it ends 0.25 above that line, and
    // the probe at y -1.5 finds the background.
    for (int i = 0; i <= 10; ++i) {
        bullet->GetTransform().SetPosition({-3.0f + 0.6f * i, -2, 0});
        trail->Sample(0.01f * i);
    }

    PixelImage image = Render();
    EXPECT_TRUE(Close(PixelAtWorld(image, *camera, {-2, 2, 0}), Color::Green()));
    Color spark = PixelAtWorld(image, *camera, {2, 2, 0});
    EXPECT_GT(spark.r, 0.5f) << "a soft white dot";
    // This point is near the corner of the particle's unit square, about 0.69 from the centre and
    // so beyond the round dot's radius of 0.5.
    EXPECT_LT(PixelAtWorld(image, *camera, {2.49f, 2.49f, 0}).r, spark.r) << "fading to its rim";
    EXPECT_TRUE(Close(PixelAtWorld(image, *camera, {0, -2, 0}), Color::Red()))
        << "the ribbon behind the bullet";
    EXPECT_TRUE(Close(PixelAtWorld(image, *camera, {0, -1.5f, 0}), Color::Black()));
}

TEST_F(FlatLightTest, MirroredCopiesAreNotTurnedInsideOut) {
    Camera* camera = AddCamera({0, 3, -10}, {0, 0, 0});
    MeshPtr box = Primitives::Box();
    AddMesh(box, Color::Red(), {-2, 0, 0}, {}, {2, 2, 2});
    // A negative scale on one axis reverses the winding of the triangles. Unless that is allowed
    // for, back-face culling drops the front faces and shows the inside of the box.
    AddMesh(box, Color::Green(), {2, 0, 0}, {}, {-2, 2, 2});

    PixelImage image = Render();
    // The mirrored copy has to stay in the same draw call as the plain one, so the winding cannot
    // be handled by splitting the batch.
    EXPECT_EQ(runner->LastFrameStats().drawCalls, 1);
    EXPECT_TRUE(Close(PixelAtWorld(image, *camera, {-2, 0, -1}), Color::Red()));
    EXPECT_TRUE(Close(PixelAtWorld(image, *camera, {2, 0, -1}), Color::Green()))
        << "its front faces still show";
}
