/*
 * Checks how a pointer position becomes an ordered list of hit objects and how a press and a
 * release become a button click. Widgets go on the fixture's canvas, whose scale is 1 at 1080 x
 * 1920, so units are pixels and {540, 960} is the centre. The hit tests query the event system
 * directly; the click tests queue script steps, which Frame() then plays through the input into
 * the event system.
 */
#include "UiTestFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

using namespace Engine;

namespace {

// Keeps the order of the hits, so one comparison checks both which objects were hit and which lies
// on top.
std::vector<std::string> Names(const std::vector<RaycastResult>& hits) {
    std::vector<std::string> names;
    for (const RaycastResult& r : hits) names.push_back(r.gameObject->Name());
    return names;
}

class HudView : public Component {};

} // namespace

TEST_F(UiTest, HitTestListsEveryTargetUnderThePointTopmostFirst) {
    canvas->GetGameObject().AddComponent<HudView>();
    Widget("Panel", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    GameObject* button = Widget("Button", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 100}});
    GameObject* label = scene.CreateGameObject("Label", &button->GetTransform());
    label->AddComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
    label->GetComponent<RectTransform>()->SetSizeDelta({0, 0});
    label->AddComponent<Text>()->SetText("PLAY");
    // Spans x 490 to 790 and so covers the first test point, yet stays out of the lists because it
    // is no raycast target.
    Widget("Glow", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {300, 100}})
        ->GetComponent<Image>()
        ->SetRaycastTarget(false);
    Widget("Badge", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {140, 0}, {60, 60}});
    // Fills the screen as the canvas's last child, so it would head that canvas's hits if inactive
    // objects counted.
    GameObject* hidden = Widget("Hidden", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    hidden->SetActive(false);

    GameObject* popupCanvas = scene.CreateGameObject("Popup");
    popupCanvas->AddComponent<Canvas>()->SetSortingOrder(10);
    GameObject* dialog = scene.CreateGameObject("Dialog", &popupCanvas->GetTransform());
    dialog->AddComponent<RectTransform>()->SetSizeDelta({200, 200});
    dialog->AddComponent<Image>();

    std::vector<RaycastResult> hits;
    // x = 670 lies in Button (390 to 690) and Badge (650 to 710) but right of Dialog (440 to 640).
    // Label fills Button and, as its child, comes before it.
    events.RaycastAll({540 + 130, 960}, hits);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"Badge", "Label", "Button", "Panel"}));
    // The same vector is passed again, so the exact list also shows that earlier hits are dropped.
    events.RaycastAll({540, 960}, hits);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"Dialog", "Label", "Button", "Panel"}))
        << "a canvas with a higher sorting order lies on top";

    button->GetTransform().SetAsLastSibling();
    events.RaycastAll({540 + 130, 960}, hits);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"Label", "Button", "Badge", "Panel"}))
        << "later siblings draw, and hit, over earlier ones";

    EXPECT_EQ(events.FindUnder<HudView>({540 + 130, 960}), canvas->GetGameObject().GetComponent<HudView>())
        << "found on an ancestor of a hit";
    EXPECT_EQ(events.FindUnder<HudView>({540, 960}), canvas->GetGameObject().GetComponent<HudView>())
        << "the dialog's canvas has none; the next hit's ancestors do";
    popupCanvas->SetActive(false);
    events.RaycastAll({5, 5}, hits);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"Panel"}));
}

TEST_F(UiTest, ScriptedTapClicksTheButtonUnderIt) {
    GameObject* play = Widget("Play", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 100}});
    auto* button = play->AddComponent<Button>();
    int clicks = 0;
    button->AddListener([&] { ++clicks; });

    // The press lands in the first frame and the release in the second, so the click counts only
    // after the second Frame().
    script.Tap({540, 960});
    Frame();
    EXPECT_TRUE(button->IsPressed()) << "the latched press shows for a frame";
    EXPECT_EQ(button->CurrentTint(), button->Colors().pressed);
    EXPECT_EQ(clicks, 0);
    Frame();
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(clicks, 1);

    // Pressed on the button, released elsewhere: no click.
    script.Press({540, 960});
    script.WaitFrames(1);
    script.Release({10, 10});
    Frame();
    Frame();
    EXPECT_EQ(clicks, 1);

    // Pressed elsewhere, released on the button: no click either.
    script.Press({10, 10});
    script.WaitFrames(1);
    script.Release({540, 960});
    Frame();
    Frame();
    EXPECT_EQ(clicks, 1);

    button->SetInteractable(false);
    script.Tap({540, 960});
    Frame();
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, ListenersRemovedDuringAClickAreNotCalled) {
    GameObject* view = Widget("View", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    auto* button = view->AddComponent<Button>();
    std::vector<std::string> calls;
    // The first handler hides its own view, whose hide removes every listener.
    button->AddListener([&] {
        calls.push_back("hide");
        view->SetActive(false);
        button->RemoveAllListeners();
    });
    // Still registered when the click starts; it is skipped because the handler before it removes
    // it.
    button->AddListener([&] { calls.push_back("second"); });
    script.Tap({100, 100});
    Frame();
    Frame();
    EXPECT_EQ(calls, std::vector<std::string>{"hide"});
    EXPECT_EQ(button->ListenerCount(), 0);

    view->SetActive(true);
    int id = button->AddListener([&] { calls.push_back("again"); });
    button->AddListener([&] { calls.push_back("kept"); });
    // Removes by the id that AddListener returned, so the other listener stays and is the one
    // Click() calls.
    button->RemoveListener(id);
    button->Click();
    EXPECT_EQ(calls.back(), "kept");
    EXPECT_EQ(button->ListenerCount(), 1);
}
