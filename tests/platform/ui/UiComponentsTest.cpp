/*
 * Checks that UI components take their fields from scene JSON and lay out from them, and that a
 * bad value is reported with its place. Load() wraps a test's objects into a scene file in a
 * temporary folder and loads it into the fixture's scene. Objects are then found by their path
 * from the root, such as Hud/Play/Label. The components have to be registered before a load, so
 * the fixture's constructor does that.
 */
#include "platform/ui/UiComponents.h"
#include "UiTestFixture.h"
#include "platform/base/DataError.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// A HUD written as a scene file, on the fixture's screen and event system.
class UiScene : public UiTest {
protected:
    UiScene() {
        RegisterUiComponents();
        // The process id and the test name keep tests that run at the same time out of each
        // other's folder.
        _root = fs::temp_directory_path() / ("fogshot-ui-" + std::to_string(getpid()) + "-" +
                                             testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(_root / "scenes");
    }
    // Runs after a failed assertion too, so the folder does not stay behind.
    ~UiScene() override { fs::remove_all(_root); }
    void Load(const std::string& objects) {
        // The stream is a temporary that closes at the end of this statement, so the file is fully
        // written before the loader opens it. `objects` holds the array's elements without the
        // brackets.
        std::ofstream(_root / "scenes" / "Hud.json") << R"({"objects": [)" + objects + "]}";
        SceneLoader(scene, _root.string()).LoadScene("Hud");
    }
    fs::path _root;
};

TEST_F(UiScene, WidgetsReadTheirFieldsAndLayOutFromTheFile) {
    Load(R"json({"name": "Hud", "components": [{"type": "Canvas", "ReferenceResolution": [540, 960],
                   "MatchWidthOrHeight": 0, "SortingOrder": 3}],
        "children": [
          {"name": "Play", "components": [
             {"type": "RectTransform", "AnchorMin": [0.5, 0], "AnchorMax": [0.5, 0], "Pivot": [0.5, 0],
              "SizeDelta": [300, 100], "AnchoredPosition": [10, 40]},
             {"type": "Image", "Color": "#3DBA4E", "Type": "Filled", "FillAmount": 0.25},
             {"type": "Button", "Interactable": false, "Colors": {"Pressed": "#FF0000"}}],
           "children": [{"name": "Label", "components": [
             {"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0]},
             {"type": "Text", "Text": "PLAY", "FontSize": 48, "Bold": true, "Alignment": "MiddleCenter",
              "RaycastTarget": false}]}]},
          {"name": "Bar", "components": [
             {"type": "RectTransform", "SizeDelta": [400, 40]},
             {"type": "Slider", "MaxValue": 2, "Value": 5, "FillRect": "Hud/Bar/Fill"}],
           "children": [{"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
          {"name": "Row", "components": [
             {"type": "RectTransform", "SizeDelta": [400, 40]}, {"type": "HorizontalLayoutGroup", "Spacing": 20}],
           "children": [
             {"name": "A", "components": [{"type": "RectTransform", "SizeDelta": [50, 40]}]},
             {"name": "Off", "active": false, "components": [{"type": "RectTransform", "SizeDelta": [50, 40]}]},
             {"name": "B", "components": [{"type": "RectTransform", "SizeDelta": [90, 40]}]}]}
        ]})json");
    // The fixture's screen is 1080 x 1920: twice the file's reference resolution.
    GameObject* play = scene.Find("Hud/Play");
    // Match 0 scales by width, 1080 / 540 = 2. The pivot sits at x = 540 + 10 * 2, half of the 600
    // pixel width lies left of it, and y is 40 * 2.
    EXPECT_TRUE(SameRect(play->GetComponent<RectTransform>()->ScreenRect(), {540 + 20 - 300, 80, 600, 200}));
    EXPECT_EQ(play->GetComponent<Image>()->Type(), ImageType::Filled);
    EXPECT_FLOAT_EQ(play->GetComponent<Image>()->FillAmount(), 0.25f);
    EXPECT_FALSE(play->GetComponent<Button>()->Interactable());
    // Six hex digits leave the alpha at 1.
    EXPECT_EQ(play->GetComponent<Button>()->Colors().pressed, Color(1, 0, 0, 1));
    auto* label = scene.Find("Hud/Play/Label")->GetComponent<Text>();
    EXPECT_EQ(label->GetText(), "PLAY");
    EXPECT_TRUE(label->Bold());
    EXPECT_FALSE(label->RaycastTarget());
    EXPECT_EQ(scene.Find("Hud")->GetComponent<Canvas>()->SortingOrder(), 3);

    auto* slider = scene.Find("Hud/Bar")->GetComponent<Slider>();
    // The file asks for 5 with a maximum of 2.
    EXPECT_FLOAT_EQ(slider->Value(), 2.0f) << "clamped into the range when it wakes";
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 1.0f);

    // A row of 50 + 20 + 90 centred on the row's centre; inactive children take no room.
    scene.Find("Hud/Row")->GetComponent<HorizontalLayoutGroup>()->Arrange();
    // The 160 units are 320 pixels, so A starts at 540 - 160 = 380 and is 100 wide; after a gap of
    // 40, B starts at 520. Room kept for Off would shift both.
    EXPECT_TRUE(SameRect(scene.Find("Hud/Row/A")->GetComponent<RectTransform>()->ScreenRect(),
                         {540 - 160, 920, 100, 80}));
    EXPECT_TRUE(SameRect(scene.Find("Hud/Row/B")->GetComponent<RectTransform>()->ScreenRect(),
                         {540 - 20, 920, 180, 80}));
}

TEST_F(UiScene, ABadValueNamesTheFileTheObjectAndTheField) {
    try {
        Load(R"json({"name": "Hud", "components": [{"type": "Canvas"}], "children": [
                 {"name": "Bar", "components": [{"type": "RectTransform"}, {"type": "Image", "FillAmount": 1.5}]}]})json");
        // Reached only when Load() returns normally. An exception other than DataError passes the
        // handler below and GoogleTest reports it as a failure.
        FAIL() << "a fill amount above 1 loads";
    } catch (const DataError& e) {
        std::string what = e.what();
        // Searches for a part of the message, so the temporary folder may stand before the file
        // name.
        EXPECT_NE(what.find("Hud.json: Hud/Bar: component Image: field FillAmount"), std::string::npos)
            << what;
    }
}

} // namespace
