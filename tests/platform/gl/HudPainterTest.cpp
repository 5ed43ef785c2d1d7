/*
 * Draws UI widgets through the GL fixture and checks single pixels, or the bounds of the lit ones,
 * in the picture that comes back. The canvas runs in constant pixel size over a black clear, so a
 * widget's coordinates are also image pixels, counted from the lower-left corner. Tests build
 * their widgets, render and compare; a property changed between two renders shows in the second
 * without rebuilding the scene. Pointer input comes from a scripted source that the runtime reads
 * when it is stepped.
 */
#include "GlTestFixture.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace Engine;

namespace {

// A canvas of plain pixels over a black screen.
class HudTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // A skip in the base set-up returns only from that function, so without this check the
        // rest would run on a fixture that was not fully set up.
        if (IsSkipped()) return;
        Camera* camera = AddCamera({0, 0, -10}, {0, 0, 0});
        camera->SetClearFlags(CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(Color::Black());
        canvasObject = scene.CreateGameObject("Canvas");
        canvasObject->AddComponent<Canvas>()->SetScaleMode(CanvasScaleMode::ConstantPixelSize);
        runtime->GetInput().SetSource(&script);
    }

    // A rectangle with its lower-left corner at (x, y) pixels.
    Image* AddImage(float x, float y, float width, float height, Color color) {
        GameObject* o = scene.CreateGameObject("Image", &canvasObject->GetTransform());
        auto* rect = o->AddComponent<RectTransform>();
        // With anchors and pivot all at the lower-left, the anchored position is the corner itself
        // and the size delta is the full size. An image at (100, 100) of 200 by 100 covers x 100
        // to 300 and y 100 to 200.
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetSizeDelta({width, height});
        rect->SetAnchoredPosition({x, y});
        auto* image = o->AddComponent<Image>();
        image->SetColor(color);
        return image;
    }

    GameObject* canvasObject = nullptr;
    ScriptedInput script;
};

} // namespace

TEST_F(HudTest, APressedButtonShowsItsPressedTint) {
    Image* image = AddImage(100, 100, 200, 100, Color::White());
    auto* button = image->GetGameObject().AddComponent<Button>();
    ButtonColors colors;
    colors.pressed = {0.5f, 0.5f, 0.5f, 1.0f};
    button->SetColors(colors);

    EXPECT_TRUE(Close(PixelAt(Render(), 200, 150), Color::White()));
    script.Press({200, 150});
    // The scripted press reaches the button through a stepped frame. The state is asserted before
    // the pixel, so a lost press fails as input and not as drawing.
    runtime->Step(Runtime::kHeadlessFrameSeconds);
    ASSERT_TRUE(button->IsPressed());
    EXPECT_TRUE(Close(PixelAt(Render(), 200, 150), {0.5f, 0.5f, 0.5f}));
    button->SetInteractable(false);
    // The button is still held down here, so this also shows that the disabled tint wins over the
    // pressed one. Over black, half of a tint near 0.78 leaves 0.39.
    EXPECT_TRUE(Close(PixelAt(Render(), 200, 150), {0.39f, 0.39f, 0.39f}))
        << "a disabled button is drawn with the disabled tint, half see-through";
}

TEST_F(HudTest, FilledImagesShowTheirShare) {
    Image* bar = AddImage(20, 800, 400, 40, Color::Green());
    bar->SetType(ImageType::Filled);
    bar->SetFillMethod(FillMethod::Horizontal);
    // A quarter of 400 is 100, so the bar ends at x 120; the probes at 110 and 130 lie ten pixels
    // to either side of that edge.
    bar->SetFillAmount(0.25f);
    Image* gauge = AddImage(100, 300, 200, 200, Color::Red());
    gauge->SetType(ImageType::Filled);
    gauge->SetFillMethod(FillMethod::Radial360);
    gauge->SetFillOrigin(2);
    gauge->SetFillAmount(0.375f);

    PixelImage image = Render();
    EXPECT_TRUE(Close(PixelAt(image, 110, 820), Color::Green()));
    EXPECT_TRUE(Close(PixelAt(image, 130, 820), Color::Black())) << "a quarter of 400 pixels";
    // From the top, clockwise, three eighths of a turn: the upper-right quarter and the lower-right
    // one down to its diagonal.
    struct Case {
        float x, y;
        bool filled;
    };
    // The gauge's centre is (200, 400) and its sweep is 135 degrees. The point (290, 330) lies at
    // about 128 degrees and is filled, (260, 310) at about 146 and is not. The last two points
    // straddle the edge where the sweep starts.
    const Case cases[] = {{250, 450, true},  {290, 420, true},  {290, 330, true},
                          {260, 310, false}, {210, 320, false}, {150, 350, false},
                          {150, 450, false}, {201, 480, true},  {199, 480, false}};
    for (const Case& c : cases)
        EXPECT_EQ(Close(PixelAt(image, c.x, c.y), Color::Red()), c.filled) << "at " << c.x << ", " << c.y;
}

TEST_F(HudTest, LabelsSitWhereTheirAlignmentSays) {
    GameObject* o = scene.CreateGameObject("Label", &canvasObject->GetTransform());
    auto* rect = o->AddComponent<RectTransform>();
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0, 0});
    rect->SetSizeDelta({500, 300});
    rect->SetAnchoredPosition({20, 300});
    auto* text = o->AddComponent<Text>();
    text->SetText("MMMM");
    text->SetFontSize(40);
    text->SetColor(Color::White());

    // Renders afresh on each call, so it sees the latest text and alignment, and returns the
    // bounds of the bright pixels in rows y0 up to but not including y1. With nothing lit the
    // start values remain, giving a position of 1e9 and negative sizes.
    auto litColumns = [&](float y0, float y1) {
        PixelImage image = Render();
        float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
        for (int y = static_cast<int>(y0); y < static_cast<int>(y1); ++y)
            for (int x = 0; x < image.width; ++x)
                if (PixelAt(image, float(x), float(y)).r > 0.5f) {
                    left = std::min(left, float(x));
                    right = std::max(right, float(x));
                    bottom = std::min(bottom, float(y));
                    top = std::max(top, float(y));
                }
        return Rect{left, bottom, right - left, top - bottom};
    };
    text->SetAlignment(TextAnchor::UpperLeft);
    Rect upperLeft = litColumns(300, 600);
    // The label's rectangle spans x 20 to 520 and y 300 to 600, with its centre at (270, 450). The
    // tolerances leave room for the gap between a glyph's ink and its cell.
    EXPECT_NEAR(upperLeft.x, 20, 6);
    EXPECT_GT(upperLeft.y, 520);
    text->SetAlignment(TextAnchor::LowerRight);
    Rect lowerRight = litColumns(300, 600);
    EXPECT_NEAR(lowerRight.x + lowerRight.width, 520, 6);
    EXPECT_LT(lowerRight.y, 320);
    text->SetAlignment(TextAnchor::MiddleCenter);
    Rect middle = litColumns(300, 600);
    EXPECT_NEAR(middle.x + middle.width * 0.5f, 270, 4);
    EXPECT_NEAR(middle.y + middle.height * 0.5f, 450, 8);

    text->SetText("MMMM MMMM MMMM MMMM");
    Rect wrapped = litColumns(300, 600);
    EXPECT_LE(wrapped.width, 500) << "long text wraps inside its rectangle";
    // The height in `middle` is that of one line, so more than twice as much needs at least a
    // second line.
    EXPECT_GT(wrapped.height, 2 * middle.height);
}
