/*
 * Checks the rectangles that anchors, pivots, sizes and the screen size produce, in pixels with y
 * counted up from the bottom. Widgets are measured again after the screen, a transform or a slider
 * value changes, and the rectangles must follow without a Frame() call. The default canvas scale
 * behind the expected numbers is the screen height over 1920.
 */
#include "UiTestFixture.h"
#include "platform/ui/Slider.h"

using namespace Engine;

TEST_F(UiTest, AnchoredRectsFollowTheScreenAtEitherSize) {
    GameObject* corner = Widget("Corner", {{1, 1}, {1, 1}, {1, 1}, {-50, -50}, {200, 100}});
    // The anchors span the parent's width and the size is added to that span: 1080 - 100 = 980
    // wide, centred, so it starts at x = 50.
    GameObject* bar = Widget("Bar", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 20}, {-100, 150}});
    GameObject* icon = Widget("Icon", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}}, bar);
    auto rect = [](GameObject* o) { return o->GetComponent<RectTransform>()->ScreenRect(); };

    struct Case {
        int width, height;
        Rect corner, bar, icon;
    };
    // The reference resolution is 1080 x 1920 matched by height: half the height is half the scale.
    const Case cases[] = {
        {1080, 1920, {830, 1770, 200, 100}, {50, 20, 980, 150}, {490, 45, 100, 100}},
        {540, 960, {415, 885, 100, 50}, {25, 10, 490, 75}, {245, 22.5f, 50, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        screen.SetSize(c.width, c.height);
        EXPECT_TRUE(SameRect(rect(corner), c.corner));
        EXPECT_TRUE(SameRect(rect(bar), c.bar));
        EXPECT_TRUE(SameRect(rect(icon), c.icon));
    }
    // A wider screen stretches the bar and keeps the corner widget 50 units from the corner.
    screen.SetSize(1080, 1080);
    // 0.5625, so the 50 unit margin is 28.125 pixels and the bar is 1080 - 56.25 = 1023.75 wide.
    float scale = 1080.0f / 1920.0f;
    EXPECT_NEAR(rect(corner).x + rect(corner).width, 1080 - 50 * scale, 1e-3f);
    EXPECT_NEAR(rect(bar).width, 1080 - 100 * scale, 1e-3f);
}

TEST_F(UiTest, MovingTheTransformMovesTheWidgetAndTheAnchoredPositionFollows) {
    GameObject* badge = Widget("Badge", {{1, 1}, {1, 1}, {0.5f, 0.5f}, {-100, -100}, {80, 80}});
    auto* rect = badge->GetComponent<RectTransform>();
    EXPECT_TRUE(SameRect(rect->ScreenRect(), {940, 1780, 80, 80}));
    // Where another widget's anchor sits, in pixels: HUD code moves widgets there through transforms.
    badge->GetTransform().SetPosition({540, 960, 0});
    EXPECT_TRUE(SameRect(rect->ScreenRect(), {500, 920, 80, 80}));
    // Measured from the anchor in the top right corner: 540 - 1080 = -540 and 960 - 1920 = -960.
    EXPECT_NEAR(rect->AnchoredPosition().x, -540, 1e-3f);
    EXPECT_NEAR(rect->AnchoredPosition().y, -960, 1e-3f);
    screen.SetSize(540, 960);
    // At half the scale the centre is at x = 540 - 270 = 270; less half of the 40 pixel width,
    // that gives 250.
    EXPECT_TRUE(SameRect(rect->ScreenRect(), {250, 460, 40, 40}))
        << "the anchored position survives a resize";
}

TEST_F(UiTest, SliderStretchesItsFillAndFilledImagesShowTheirShare) {
    GameObject* track = Widget("Track", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 40}});
    GameObject* fill = Widget("Fill", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, track);
    auto* slider = track->AddComponent<Slider>();
    slider->SetRange(10, 20);
    slider->SetFillRect(fill->GetComponent<RectTransform>());
    slider->SetValue(12.5f);
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.25f);
    // (12.5 - 10) / (20 - 10) = 0.25 of the track's 400 pixels, from its left edge at 340.
    EXPECT_TRUE(SameRect(fill->GetComponent<RectTransform>()->ScreenRect(), {340, 940, 100, 40}));
    slider->SetValue(99);
    EXPECT_FLOAT_EQ(slider->Value(), 20.0f) << "clamped to the range";

    auto* bar = track->GetComponent<Image>();
    bar->SetType(ImageType::Filled);
    bar->SetFillAmount(0.75f);
    EXPECT_TRUE(SameRect(bar->VisibleScreenRect(), {340, 940, 300, 40}));
    // Origin 1 fills from the right: the 300 pixels end at the track's edge, 740, so they start at
    // 440.
    bar->SetFillOrigin(1);
    EXPECT_TRUE(SameRect(bar->VisibleScreenRect(), {440, 940, 300, 40}));
}
