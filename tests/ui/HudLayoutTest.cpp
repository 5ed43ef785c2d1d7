/*
 * Loads the default scene and checks its HUD as data: the game view's list must match the views
 * found under the HUD root, and each must start inactive. It then resizes the screen twice and
 * measures the buttons' rectangles in pixels.
 */
#include "support/GameFixture.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "ui/GameView.h"
#include "ui/hud/BaseHud.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

class HudLayout : public TestSupport::GameFixture {};

// Walks up the parents, putting each name in front, so a failure names the object as in
// "Hud/Pause/Exit".
std::string PathOf(const Engine::GameObject& o) {
    std::string path = o.Name();
    for (const Engine::GameObject* p = o.ParentObject(); p; p = p->ParentObject())
        path = p->Name() + "/" + path;
    return path;
}

TEST_F(HudLayout, EveryHudViewIsListedHiddenAndItsButtonsAreFingerSizedOnAPhone) {
    LoadMainScene();
    auto* gameView = GetScene().Find("Game")->GetComponent<Game::UI::GameView>();
    Engine::GameObject* hud = GetScene().Find("Hud");
    std::vector<Game::UI::Hud::BaseHud*> views;
    // The flag takes in inactive objects; without it the hidden views would be missed.
    hud->GetComponentsInChildren(views, true);
    EXPECT_EQ(views.size(), 7u);
    std::vector<Game::UI::Hud::BaseHud*> listed = gameView->Huds();
    // Both lists are sorted by address, so only membership and duplicates count, not the order in
    // the scene.
    std::sort(listed.begin(), listed.end());
    std::sort(views.begin(), views.end());
    EXPECT_EQ(listed, views) << "the game view lists every HUD view of the scene";
    for (auto* view : views)
        EXPECT_FALSE(view->GetGameObject().ActiveSelf()) << PathOf(view->GetGameObject());

    // 48 dp on a 1080 x 1920 phone (about 480 dpi) is 144 pixels; also on the narrow default window.
    for (auto [width, height] : {std::pair{1080, 1920}, std::pair{540, 960}}) {
        runtime->GetScreen().SetSize(width, height);
        // Scales with the width: 144 pixels at 1080 and 72 at 540.
        const float minimum = 144.0f * static_cast<float>(width) / 1080.0f;
        std::vector<Engine::Button*> buttons;
        hud->GetComponentsInChildren(buttons, true);
        // Keeps the loop below from passing because it found few buttons or none.
        EXPECT_GE(buttons.size(), 10u);
        for (Engine::Button* button : buttons) {
            SCOPED_TRACE(testing::Message()
                         << PathOf(button->GetGameObject()) << " at " << width << " x " << height);
            Engine::Rect rect = button->GetComponent<Engine::RectTransform>()->ScreenRect();
            // The hundredth of a pixel allows for float rounding in the layout.
            EXPECT_GE(rect.width, minimum - 0.01f);
            EXPECT_GE(rect.height, minimum - 0.01f);
            EXPECT_TRUE(rect.x >= 0 && rect.y >= 0 && rect.x + rect.width <= width &&
                        rect.y + rect.height <= height)
                << "on the screen";
        }
    }
}

} // namespace
