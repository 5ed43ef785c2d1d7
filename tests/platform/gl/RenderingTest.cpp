/*
 * Builds one fixed scene, with shaded meshes in a circle of fog, a HUD and a floating text, and
 * checks its picture in two ways. One test compares the whole picture with a stored PNG, the other
 * checks a few properties that do not depend on exact pixels. The set-up uses constants
 * throughout, and neither test steps the runtime or changes the scene, so both look at the same
 * view.
 */
#include "GlTestFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/ImageCompare.h"

#include <filesystem>
#include <string>

using namespace Engine;

namespace {

// The build has to define this macro as something that converts to a path, such as a string
// literal.
std::filesystem::path DataFolder() {
    return FOGSHOT_GL_TEST_DATA;
}

// Changing a position, size or colour in this set-up changes the picture, and the stored image
// then no longer matches.
class FixedSceneTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        camera = AddCamera({0.0f, 6.0f, -9.5f}, {0.0f, 0.0f, 1.5f});
        camera->SetFieldOfView(60.0f);
        // The fog's centre is x 0, z 0.5 and its radius 3.5. The green box below is about 4.2 from
        // that centre and the pink one about 7.6.
        SetFog(0.0f, 0.5f, 3.5f);

        AddMesh(Primitives::Plane(30.0f, 30.0f), {0.55f, 0.56f, 0.52f}, {0, 0, 0});
        AddMesh(Primitives::Box(), {0.86f, 0.36f, 0.2f}, {-1.3f, 0.6f, 0.2f}, {0, 35, 0}, {1.2f, 1.2f, 1.2f});
        AddMesh(Primitives::Sphere(0.5f, 18, 10), {0.22f, 0.45f, 0.85f}, {1.3f, 0.75f, 0.6f}, {},
                {1.5f, 1.5f, 1.5f});
        // In the wall, half gone; past it, gone.
        AddMesh(Primitives::Box(), {0.3f, 0.7f, 0.3f}, {2.9f, 1.0f, 3.6f}, {0, 10, 0}, {1, 2, 1});
        AddMesh(Primitives::Box(), {0.9f, 0.1f, 0.6f}, {-1.0f, 2.0f, 8.0f}, {}, {2, 4, 2});

        GameObject* canvasObject = scene.CreateGameObject("Canvas");
        canvasObject->AddComponent<Canvas>();
        button = Widget(canvasObject, "Play", {0.5f, 0.0f}, {0.0f, 260.0f}, {560.0f, 170.0f},
                        {0.16f, 0.62f, 0.32f});
        button->AddComponent<Button>();
        GameObject* label = scene.CreateGameObject("Label", &button->GetTransform());
        auto* labelRect = label->AddComponent<RectTransform>();
        // Anchors at opposite corners with no extra size make the label fill the button, so
        // centred text sits in the button's middle.
        labelRect->SetAnchors({0, 0}, {1, 1});
        labelRect->SetSizeDelta({0, 0});
        auto* text = label->AddComponent<Text>();
        text->SetText("PLAY");
        text->SetFontSize(80);
        text->SetBold(true);
        text->SetColor(Color::White());
        text->SetAlignment(TextAnchor::MiddleCenter);
        text->SetRaycastTarget(false);

        GameObject* bar = Widget(canvasObject, "Progress", {0.5f, 1.0f}, {0.0f, -160.0f}, {700.0f, 50.0f},
                                 {0.1f, 0.1f, 0.12f, 0.7f});
        // The fill is as large as the bar and centred on it; at 0.6 it covers the left 420 of 700
        // units and leaves the dark bar showing in the rest.
        GameObject* fill = Widget(bar, "Fill", {0.5f, 0.5f}, {0, 0}, {700.0f, 50.0f}, {1.0f, 0.78f, 0.1f});
        auto* fillImage = fill->GetComponent<Image>();
        fillImage->SetType(ImageType::Filled);
        fillImage->SetFillMethod(FillMethod::Horizontal);
        fillImage->SetFillAmount(0.6f);

        FloatingTextStyle style;
        style.fontSize = 46.0f;
        style.color = {1.0f, 0.9f, 0.2f, 1.0f};
        // A text that neither rises nor soon expires looks the same in every render, which the
        // stored image needs.
        style.riseSpeed = 0.0f;
        style.life = 100.0f;
        style.bold = true;
        texts.SetStyles({style});
        texts.Show("HEADSHOT", 0, {1.3f, 2.1f, 0.6f});
    }

    // One anchor point serves as both minimum and maximum, so `size` is the whole size, and the
    // central pivot makes `position` the offset of the widget's centre. The play button is 170
    // high and centred 260 above the bottom edge, so it spans 175 to 345.
    GameObject* Widget(GameObject* parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size,
                       Color color) {
        GameObject* o = scene.CreateGameObject(name, &parent->GetTransform());
        auto* rect = o->AddComponent<RectTransform>();
        rect->SetAnchors(anchor, anchor);
        rect->SetPivot({0.5f, 0.5f});
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
        o->AddComponent<Image>()->SetColor(color);
        return o;
    }

    Camera* camera = nullptr;
    GameObject* button = nullptr;
};

} // namespace

TEST_F(FixedSceneTest, MatchesTheStoredImage) {
    PixelImage image = Render();
    // A wrong size stops the test here, before the pictures are compared.
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 960);
    TestSupport::ExpectMatchesStored(image, DataFolder() / "fixed_scene.png");
}

TEST_F(FixedSceneTest, IsNotBlank) {
    PixelImage image = Render();
    EXPECT_GT(image.DistinctColors(), 500u) << "shading, fog, text and the HUD give many colours";
    // This point by the left edge lies well outside the circle, so it gives the fog colour as it
    // was really drawn.
    Color fog = PixelAt(image, 5, 700);
    Color box = PixelAtWorld(image, *camera, {-1.3f, 0.9f, 0.2f});
    EXPECT_FALSE(Close(box, fog, 0.1f)) << "the box inside the circle shows";
    EXPECT_TRUE(Close(PixelAtWorld(image, *camera, {-1.0f, 2.0f, 8.0f}), fog, 0.02f))
        << "the box beyond the wall is all fog";
}
